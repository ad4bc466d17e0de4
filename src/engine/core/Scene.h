#pragma once

#include <string>
#include <vector>

namespace engine {

class GameObject;
struct SceneData;

// A handle to a loaded scene (or one whose load was requested). It reads as invalid once the scene
// has unloaded.
class Scene {
public:
    Scene() = default;
    explicit Scene(int handle) : handle_(handle) {}

    bool IsValid() const { return data() != nullptr; }
    // Empty for an invalid scene.
    const std::string& name() const;
    // False while its load is pending.
    bool isLoaded() const;
    int handle() const { return handle_; }
    int rootCount() const;
    std::vector<GameObject*> GetRootGameObjects() const;

    friend bool operator==(const Scene& a, const Scene& b) { return a.handle_ == b.handle_; }
    friend bool operator!=(const Scene& a, const Scene& b) { return a.handle_ != b.handle_; }

private:
    SceneData* data() const;
    int handle_ = 0;
};

} // namespace engine
