#pragma once

#include "Runtime/PageService/IPage.h"
#include "Runtime/PageService/PageTransition.h"
#include "Runtime/Tween/TweenClasses.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"

#include <any>
#include <optional>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine {
class Transform;
}

namespace KesUtil::PageService {

// The page service of one scene: finds the scene's pages under `pageParent`, initialises them in
// their order, keeps the stack of open pages (the top one is current) and moves between them with
// awaitable operations, each with a fire-and-forget twin. Every move changes the stack at once,
// before anything is awaited, and starts the closing page's task before the opening page's. The
// controller owns the back key of its scene, makes its own tween pool the framework's default pool
// while its scene is in front, and joins the page manager's stack of scenes when it is created.
// When its scene unloads, it de-initialises the pages that still stand: keep `pageParent` below the
// controller's object, since a scene's roots are destroyed one after the other.
class PageController : public engine::Component {
public:
    PageController() = default;
    // A copied controller (an instantiated template) takes the authored settings, not the pages.
    PageController(const PageController& other)
        : Component(other), pageParent(other.pageParent), activeBackKey(other.activeBackKey) {}
    PageController& operator=(const PageController&) = delete;

    IPage* CurrentPage() const;
    // Raises std::runtime_error when the page's type is registered already.
    void Register(IPage* page);
    void Unregister(IPage* page);
    void UnregisterAll();
    // Opens the scene's first page, with a pending hand-over parameter in place of `param`; the
    // page's task is not awaited. Raises std::runtime_error when a page is open already.
    void SetBasePage(IPage* page, std::any param = {});
    void ClearVariables();
    void SetActiveBackKey(bool active) { activeBackKey = active; }

    const std::string& SceneName() const { return sceneName; }
    // True while a page transition is being awaited; the back key waits for it.
    bool IsInTransition() const { return isInTransition; }

    // ---- Page moves (T is a registered page type) ----
    // Pushes T's page over the current one, which is told nothing.
    template <class T> engine::Task<void> EnterAsync(std::any param = {}) {
        return enterAsync(typeid(T), std::move(param));
    }
    template <class T> void Enter(std::any param = {}) { EnterAsync<T>(std::move(param)); }
    // Pushes T's page over the current one, which is closed but stays on the stack beneath it.
    template <class T>
    engine::Task<void> ChangeAsync(PageTransition transition = PageTransition::Sequance, std::any openParam = {},
                                   std::any closeParam = {}) {
        return changeAsync(typeid(T), false, transition, std::move(openParam), std::move(closeParam));
    }
    template <class T>
    void Change(PageTransition transition = PageTransition::Sequance, std::any openParam = {},
                std::any closeParam = {}) {
        ChangeAsync<T>(transition, std::move(openParam), std::move(closeParam));
    }
    // As ChangeAsync, with the current page popped first.
    template <class T>
    engine::Task<void> ReplaceAsync(PageTransition transition = PageTransition::Sequance, std::any openParam = {},
                                    std::any closeParam = {}) {
        return changeAsync(typeid(T), true, transition, std::move(openParam), std::move(closeParam));
    }
    template <class T>
    void Replace(PageTransition transition = PageTransition::Sequance, std::any openParam = {},
                 std::any closeParam = {}) {
        ReplaceAsync<T>(transition, std::move(openParam), std::move(closeParam));
    }
    // Pops the current page; the page below becomes current without being told. Close, Back and
    // BackTo need a page below the current one; without one their task fails and nothing changes.
    engine::Task<void> CloseAsync(std::any closeParam = {});
    void Close(std::any closeParam = {}) { CloseAsync(std::move(closeParam)); }
    // Pops the current page and tells the page below that it is current again.
    engine::Task<void> BackAsync(PageTransition transition, std::any openParam = {}, std::any closeParam = {});
    void Back(PageTransition transition, std::any openParam = {}, std::any closeParam = {}) {
        BackAsync(transition, std::move(openParam), std::move(closeParam));
    }
    // Pops pages until a T (or a type derived from it) is current; only the last close is awaited.
    // Without a T below, every page down to the base page is closed and an error is logged.
    template <class T>
    engine::Task<void> BackToAsync(PageTransition transition, std::any openParam = {}, std::any closeParam = {}) {
        return backToAsync([](IPage* page) { return dynamic_cast<T*>(page) != nullptr; }, transition,
                           std::move(openParam), std::move(closeParam));
    }
    template <class T> void BackTo(PageTransition transition, std::any openParam = {}, std::any closeParam = {}) {
        BackToAsync<T>(transition, std::move(openParam), std::move(closeParam));
    }

    // ---- Scene moves, done by the page manager ----
    engine::Task<engine::AsyncOperation*> SceneEnterAsync(const std::string& sceneName, std::any openParam = {});
    void SceneEnter(const std::string& sceneName, std::any openParam = {}) {
        SceneEnterAsync(sceneName, std::move(openParam));
    }
    engine::Task<engine::AsyncOperation*> SceneReplaceAsync(const std::string& sceneName, std::any param = {});
    void SceneReplace(const std::string& sceneName, std::any param = {}) {
        SceneReplaceAsync(sceneName, std::move(param));
    }
    engine::Task<void> SceneBackAsync(std::any openParam = {}, std::any closeParam = {});
    void SceneBack(std::any openParam = {}, std::any closeParam = {}) {
        SceneBackAsync(std::move(openParam), std::move(closeParam));
    }

    // Logs the type of every page on the stack, from the top down.
    void LogPage() const;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override { deinitialize(); }
    void OnApplicationQuit() override { deinitialize(); }

    // The parent under which the pages are found, set in the scene.
    engine::Ref<engine::Transform> pageParent;
    // Whether the back key is handled; overlays switch it off while they are open.
    bool activeBackKey = true;

private:
    friend class PageManager;
    using PageTest = bool (*)(IPage* page);
    struct Registration {
        std::type_index type;
        engine::Ref<IPage> page;
    };

    engine::Task<void> enterAsync(const std::type_info& type, std::any param);
    engine::Task<void> changeAsync(const std::type_info& type, bool popCurrent, PageTransition transition,
                                   std::any openParam, std::any closeParam);
    engine::Task<void> backToAsync(PageTest isTarget, PageTransition transition, std::any openParam,
                                   std::any closeParam);
    engine::Task<void> transitionPage(PageTransition transition, std::optional<engine::Task<void>> closeTask,
                                      std::optional<engine::Task<void>> openTask);
    // The page manager's scene back move: tells the current page that it is current again.
    engine::Task<void> reopenFromSceneAsync(std::string sceneName, std::type_index lastPageType, std::any openParam);

    IPage* registeredOrThrow(const std::type_info& type) const;
    bool isRegistered(std::type_index type) const;
    // The live registered pages in ascending InitializeOrder (registration order among equals).
    std::vector<IPage*> pagesInOrder() const;
    IPage* popPage();
    void initialize();
    void deinitialize();

    std::string sceneName;
    std::any sceneTransitionParameter;
    bool isInTransition = false;
    std::vector<Registration> pages;
    std::vector<engine::Ref<IPage>> pageStack;
    engine::Ref<Tween::TweenPool> tweenPool;
    bool isDeinitialize = false;
};

} // namespace KesUtil::PageService
