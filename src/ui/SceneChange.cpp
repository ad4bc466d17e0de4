/*
 * Runs a scene change as a chain of coroutines, each awaited before the next begins, so the scenes
 * are swapped behind a black image. The names of the scene to leave and the scene to load come
 * from GameStatic, where SceneSystem puts them before it loads the overlay. The last step hands
 * the overlay's unload to SceneSystem, which then accepts the next change.
 */
#include "ui/SceneChange.h"

#include "common/GameStatic.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Debug.h"
#include "engine/core/Mathf.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/io/Resources.h"
#include "ui/SceneSystem.h"
#include "ui/UiAnalytics.h"

namespace {

using engine::AsyncOperation;
using engine::SceneManager;

engine::Routine WaitUntilLoaded(AsyncOperation& operation) {
    // Waiting for 1 would hang LoadNextScene: a load whose activation is held stays at 0.9 until
    // it is allowed.
    while (operation.progress() < 0.9f)
        co_await engine::NextFrame{};
}

} // namespace

void SceneChange::Start() {
    StartCoroutine(Change());
}

engine::Routine SceneChange::Change() {
    co_await StartCoroutine(Fade());
    co_await StartCoroutine(UnloadCurrentScene());
    co_await StartCoroutine(LoadNextScene());
    co_await StartCoroutine(Fade());
    co_await StartCoroutine(Linger());
    co_await StartCoroutine(CloseOverlay());
}

engine::Routine SceneChange::Fade() {
    if (!fadeImage) co_return;
    const engine::Color from = fadeImage->color;
    // The current colour picks the direction, so the same routine serves both fades: the first
    // finds transparent and goes to black, the second finds black and clears.
    const engine::Color target = from == engine::Color::black ? engine::Color::clear : engine::Color::black;
    // The image is tested on every pass because it can be destroyed while the routine waits for a
    // frame.
    for (float t = 0.0f; t < FadeSeconds && fadeImage; co_await engine::NextFrame{}) {
        t += engine::Time::deltaTime();
        fadeImage->color = from + (target - from) * engine::Mathf::Min(t / FadeSeconds, 1.0f);
    }
    // Lands on the exact target, which the next fade's comparison with black relies on.
    if (fadeImage) fadeImage->color = target;
}

engine::Routine SceneChange::UnloadCurrentScene() {
    AsyncOperation* unload = SceneManager::UnloadSceneAsync(GameStatic::currentSceneName);
    if (!unload) {
        engine::Debug::LogError("Scene change: the scene '" + GameStatic::currentSceneName + "' cannot unload");
        // Ends only this step; Change still goes on to load the next scene.
        co_return;
    }
    co_await StartCoroutine(WaitUntilLoaded(*unload));
    engine::Resources::UnloadUnusedAssets();
}

engine::Routine SceneChange::LoadNextScene() {
    // Made active as it activates, so what its hooks create on demand does not go with the overlay.
    AsyncOperation* load =
        SceneManager::LoadSceneAsync(GameStatic::nextSceneName, engine::LoadSceneMode::Additive, true);
    // Not earlier, since UnloadCurrentScene needs the old name.
    GameStatic::currentSceneName = GameStatic::nextSceneName;
    // Even without a load, the chain fades back and closes the overlay.
    if (!load) co_return;
    load->allowSceneActivation = false;
    co_await StartCoroutine(WaitUntilLoaded(*load));
    load->allowSceneActivation = true;
    // Goes on after the new scene's Starts, so it is created and started while the screen is black.
    co_await *load;
    UiAnalytics::SendWithSessionTime(SceneSystem::CompleteEvent + GameStatic::currentSceneName);
}

engine::Routine SceneChange::Linger() {
    // The current frame's time counts too: at 0.04 s a frame the sum runs 0.04, 0.08, 0.12, so two
    // frames are waited.
    for (float waited = engine::Time::deltaTime(); waited < LingerSeconds; waited += engine::Time::deltaTime())
        co_await engine::NextFrame{};
}

engine::Routine SceneChange::CloseOverlay() {
    AsyncOperation* unload = nullptr;
    // Null means the unload did not start, so it is tried again on the next frame.
    while (!(unload = SceneManager::UnloadSceneAsync(SceneSystem::LoadingScene)))
        co_await engine::NextFrame{};
    // The unload has destroyed this component; only the scene system is touched from here on.
    SceneSystem::Instance().CloseOverlay(*unload);
}
