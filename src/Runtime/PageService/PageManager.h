#pragma once

#include "Runtime/SingletonBase/ActorSingleton.h"
#include "Runtime/SingletonBase/ISingleton.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"

#include <any>
#include <string>
#include <vector>

namespace KesUtil::PageService {

class PageController;

// The process-wide half of the page service: the stack of the page controllers of the scenes loaded
// over each other (the top one is the scene in front, which owns the screen and the back key), and
// the moves between those scenes: loaded additively, the scene left behind hidden or unloaded, a
// hand-over parameter passed to the next scene's controller. Made on first use as the object
// "PageManager", kept across scene loads. Scene moves are not serialised: a move started before
// another has finished works on the stack as it then is.
class PageManager : public SingletonBase::ActorSingleton<PageManager>, public SingletonBase::ISingleton {
public:
    PageManager() = default;
    PageManager(const PageManager&) = delete;

    void OnCreatedSingleton() override;

    // The controller of the scene in front; none when the stack is empty (or its scene was unloaded
    // by other means).
    PageController* CurrentController() const;
    // Called by each controller when it is created.
    void AddController(PageController* controller);
    std::any PopSceneTransitionParameter();
    // Loads a scene in place of all loaded scenes; the stack is left as it is.
    static void LoadScene(const std::string& sceneName);

    // Opens a scene over the current one, whose root objects are hidden at once.
    engine::Task<engine::AsyncOperation*> SceneEnterAsync(std::string sceneName, std::any openParam = {});
    // Swaps the current scene for another: the current one stays visible until the new one has
    // loaded, then unloads.
    engine::Task<engine::AsyncOperation*> SceneReplaceAsync(std::string sceneName, std::any openParam = {});
    // Closes the current scene and shows the one below again; its page is told it is current again
    // only when an open parameter is given. Needs two scenes on the stack; with fewer the task fails
    // and nothing changes.
    engine::Task<void> SceneBackAsync(std::any openParam = {}, std::any closeParam = {});

    // Logs the scene name of every controller, from the top down.
    void LogScene() const;

private:
    std::vector<engine::Ref<PageController>> sceneStack;
    std::any sceneTransitionParameter;
};

} // namespace KesUtil::PageService
