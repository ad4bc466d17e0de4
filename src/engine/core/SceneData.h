#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Transform;

// What the engine keeps of one scene (or of the keep-alive area): its roots in order.
struct SceneData {
    int handle = 0;
    std::string name;
    std::vector<Transform*> roots;
    bool loaded = false;
    bool keepAlive = false;
    // Increases with each activation; when the active scene unloads, the highest remaining wins.
    std::uint64_t activationOrder = 0;
};

} // namespace engine
