#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Scene.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

// Scenes are builders registered by name (registrations are process-wide and survive engines).
// Loading runs the builder, then the activation pass over the new objects, before any of their Starts.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    static void RegisterScene(const std::string& name, Builder builder);
    static bool IsRegistered(std::string_view name);

    // Single mode takes effect at the end of the frame (code after the call runs on); additive
    // mode loads at once. An unregistered name logs an error and does nothing.
    static void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    // The operation lives as long as the engine. Null for an unregistered name.
    static AsyncOperation* LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    // With `setActive`, an additive load becomes the active scene as it activates, before the
    // activation hooks of its objects run, so that roots those hooks make on demand belong to it.
    static AsyncOperation* LoadSceneAsync(const std::string& name, LoadSceneMode mode, bool setActive);
    // Disables and destroys the scene's objects at once, then completes over the next frames. Null
    // while a load is not done, for a scene that is not loaded, or for the last loaded scene.
    static AsyncOperation* UnloadSceneAsync(const std::string& name);
    static AsyncOperation* UnloadSceneAsync(const Scene& scene);

    static Scene GetActiveScene();
    // False when the scene is not loaded.
    static bool SetActiveScene(const Scene& scene);
    // A loaded scene, or one whose load is pending; invalid when none has this name.
    static Scene GetSceneByName(std::string_view name);
    static Scene GetSceneAt(int index);
    // Loaded scenes plus those whose load was requested and not yet done; the keep-alive area is not
    // counted.
    static int sceneCount();
};

} // namespace engine
