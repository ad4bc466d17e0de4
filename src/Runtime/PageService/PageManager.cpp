/*
 * Moves between additively loaded scenes, using a stack of page controllers whose last entry is
 * the scene in front. Enter and replace store a parameter, start a load and wait; the new
 * controller joins the stack through AddController, not in the moves themselves. Going back pops
 * the stack first, closes the leaving page, unloads its scene and then shows the scene below. The
 * moves are coroutines over shared members, so the stack and the parameter can change at each
 * wait.
 */
#include "Runtime/PageService/PageManager.h"

#include "Runtime/PageService/PageController.h"
#include "Runtime/PageService/ScenePage.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/tasks/FrameWaits.h"

#include <stdexcept>
#include <typeindex>

namespace KesUtil::PageService {

namespace {

using engine::AsyncOperation;
using engine::SceneManager;
using engine::Task;

// Resumes in the queue step of the first frame in which the operation is done: for a load, the
// frame after the scene activated, after its Starts.
Task<void> Completion(AsyncOperation* operation) {
    // The predicate reads the raw pointer until it holds, so the operation must stay alive for the
    // whole wait.
    co_await engine::WaitUntilAsync([operation] { return operation->isDone(); });
}

AsyncOperation* LoadAdditive(const std::string& sceneName) {
    AsyncOperation* load = SceneManager::LoadSceneAsync(sceneName, engine::LoadSceneMode::Additive);
    // Throwing here keeps a null operation from reaching Completion, which would dereference it.
    if (!load) throw std::runtime_error("[PageManager] The scene " + sceneName + " cannot be loaded");
    return load;
}

AsyncOperation* Unload(const std::string& sceneName) {
    AsyncOperation* unload = SceneManager::UnloadSceneAsync(sceneName);
    if (!unload) throw std::runtime_error("[PageManager] The scene " + sceneName + " cannot be unloaded");
    return unload;
}

void SetRootsActive(const engine::Scene& scene, bool active) {
    for (engine::GameObject* root : scene.GetRootGameObjects())
        root->SetActive(active);
}

std::type_index CurrentPageType(const PageController& controller) {
    const IPage* page = controller.CurrentPage();
    // Dereferencing inside typeid gives the page's most derived type rather than IPage;
    // typeid(void) stands for no page, since no page can have that type.
    return page ? std::type_index(typeid(*page)) : std::type_index(typeid(void));
}

} // namespace

void PageManager::OnCreatedSingleton() {
    gameObject()->name = "PageManager";
}

PageController* PageManager::CurrentController() const {
    return sceneStack.empty() ? nullptr : sceneStack.back().get();
}

void PageManager::AddController(PageController* controller) {
    sceneStack.push_back(engine::Ref<PageController>(controller));
}

std::any PageManager::PopSceneTransitionParameter() {
    std::any parameter = std::move(sceneTransitionParameter);
    // A moved-from std::any is valid but unspecified, so this reset is what makes a second call
    // return an empty value.
    sceneTransitionParameter.reset();
    return parameter;
}

void PageManager::LoadScene(const std::string& sceneName) {
    SceneManager::LoadScene(sceneName);
}

Task<AsyncOperation*> PageManager::SceneEnterAsync(std::string sceneName, std::any openParam) {
    // Stored before the load starts, so that it is in place whenever the new scene's controller
    // asks for it.
    sceneTransitionParameter = std::move(openParam);
    const engine::Scene covered = SceneManager::GetActiveScene();
    AsyncOperation* load = nullptr;
    // Hiding comes after this block, so a load that fails leaves the covered scene visible.
    try {
        load = LoadAdditive(sceneName);
    } catch (...) {
        // No controller will take it.
        sceneTransitionParameter.reset();
        throw;
    }
    // Hidden at once, before the new scene has loaded; its pages are told nothing.
    SetRootsActive(covered, false);
    co_await Completion(load);
    co_return load;
}

Task<AsyncOperation*> PageManager::SceneReplaceAsync(std::string sceneName, std::any openParam) {
    sceneTransitionParameter = std::move(openParam);
    // Popped before the load, so that the new controller takes the freed place: with A and B
    // stacked, replacing B by C goes from A, B to A and then to A, C.
    if (!sceneStack.empty()) sceneStack.pop_back();
    const std::string replaced = SceneManager::GetActiveScene().name();
    AsyncOperation* load = LoadAdditive(sceneName);
    co_await Completion(load);
    co_await Completion(Unload(replaced));
    co_return load;
}

Task<void> PageManager::SceneBackAsync(std::any openParam, std::any closeParam) {
    if (sceneStack.size() < 2) throw std::logic_error("[PageManager] SceneBackAsync needs a scene to return to");
    // The Refs outlive the waits below; the raw pointers taken from them are used only up to the
    // first wait, and returningRef is resolved again at the end.
    const engine::Ref<PageController> leavingRef = sceneStack.back();
    sceneStack.pop_back();
    const engine::Ref<PageController> returningRef = sceneStack.back();
    PageController* leaving = leavingRef.get();
    PageController* returning = returningRef.get();
    if (!leaving || !returning) throw std::runtime_error("[PageManager] The page controller of a scene is gone");

    // Names and page type are copied while both controllers are known to exist, because they are
    // still needed after the leaving scene has been unloaded.
    const std::string leftScene = leaving->SceneName();
    const std::type_index leftPageType = CurrentPageType(*leaving);
    const std::string returnScene = returning->SceneName();
    if (IPage* page = leaving->CurrentPage()) {
        // The marker lives in this coroutine's frame, so the pointer is valid only until the
        // closing task finishes; a page must not keep it.
        ScenePage to(returnScene, CurrentPageType(*returning));
        co_await page->OnClosedPage(&to, std::move(closeParam));
    }
    co_await Completion(Unload(leftScene));

    const engine::Scene scene = SceneManager::GetSceneByName(returnScene);
    // Enter and replace read the active scene to learn which one to hide or unload, so it has to
    // match the controller on top of the stack.
    SceneManager::SetActiveScene(scene);
    SetRootsActive(scene, true);
    // Only an empty std::any ends the move here; one that holds false or 0 still counts as given.
    if (!openParam.has_value()) co_return;
    if (PageController* controller = returningRef.get())
        co_await controller->reopenFromSceneAsync(leftScene, leftPageType, std::move(openParam));
}

void PageManager::LogScene() const {
    engine::Debug::Log("[PageManager] LogPage - start");
    for (auto entry = sceneStack.rbegin(); entry != sceneStack.rend(); ++entry) {
        // An entry whose controller is gone yields null and is skipped, so fewer names than stack
        // entries may be logged.
        if (const PageController* controller = entry->get()) engine::Debug::Log(controller->SceneName());
    }
    engine::Debug::Log("[PageManager] LogPage - finish");
}

} // namespace KesUtil::PageService
