#include "ui/SceneSystem.h"

#include "common/GameStatic.h"
#include "engine/core/Debug.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "ui/UiAnalytics.h"

void SceneSystem::Awake() {
    KeepIfOnlyInstance();
}

void SceneSystem::ChangeScene(const std::string& sceneName) {
    if (changing || engine::SceneManager::sceneCount() != 1) return;
    // The old scene is gone before the new one would load, so an unknown name would leave only
    // the black overlay behind.
    if (!engine::SceneManager::IsRegistered(sceneName)) {
        engine::Debug::LogError("ChangeScene: there is no scene named '" + sceneName + "'; the scene stays");
        return;
    }
    changing = true;
    UiAnalytics::SendWithSessionTime(StartEvent + sceneName);
    GameStatic::currentSceneName = engine::SceneManager::GetActiveScene().name();
    GameStatic::nextSceneName = sceneName;
    // The overlay's load is held until it reaches 0.9, so a running change always has this routine.
    if (!StartCoroutine(LoadOverlay()).IsRunning()) changing = false;
}

engine::Routine SceneSystem::LoadOverlay() {
    engine::AsyncOperation* overlay =
        engine::SceneManager::LoadSceneAsync(LoadingScene, engine::LoadSceneMode::Additive);
    if (!overlay) {
        changing = false;
        co_return;
    }
    overlay->allowSceneActivation = false;
    while (overlay->progress() < 0.9f)
        co_await engine::NextFrame{};
    overlay->allowSceneActivation = true;
}

void SceneSystem::CloseOverlay(engine::AsyncOperation& unload) {
    const engine::Ref<SceneSystem> self(this);
    unload.OnCompleted([self](engine::AsyncOperation&) {
        if (self) self->changing = false;
    });
}

void SceneSystem::DirectSceneChance(const std::string& name) {
    engine::SceneManager::LoadScene(name);
}
