#pragma once

#include "common/SingletonOBJ.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Routine.h"

#include <string>

// The one road from scene to scene. ChangeScene loads the overlay scene "Loading" on top of the
// current one; the overlay's SceneChange fades to black, unloads the old scene, loads the new one,
// fades back and unloads itself. A change is busy from its request until the overlay has unloaded,
// and every request in that time is dropped. The first instance survives scene loads; a later one
// destroys itself.
class SceneSystem : public SingletonOBJ<SceneSystem> {
public:
    static constexpr const char* LoadingScene = "Loading";
    static constexpr const char* StartEvent = "LoadSceneStart_";
    static constexpr const char* CompleteEvent = "LoadSceneComplete_";

    // Starts a change to the named scene and returns at once. Dropped while a change runs, while
    // any other scene is loaded beside the current one, and (logged) for a scene that does not exist.
    void ChangeScene(const std::string& sceneName);
    // Loads the named scene in place of every loaded one: no overlay, fade or analytics.
    void DirectSceneChance(const std::string& name);
    bool isChanging() const { return changing; }
    // The overlay hands over its own unload: the change is over once that completes.
    void CloseOverlay(engine::AsyncOperation& unload);

    void Awake() override;

private:
    engine::Routine LoadOverlay();

    bool changing = false;
};
