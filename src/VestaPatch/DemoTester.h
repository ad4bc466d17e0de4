#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"

#include <deque>

namespace Orin::VestaPatch {

// The package's demonstration for a test scene: takes cubes from the pool and gives them back,
// loads and unloads the demo scene through the loader, and resets everything for a new automatic
// patch. Keys Q, W, A and S do the same as the scene's buttons "Load Bundle", "Unload Bundle",
// "Load Scene" and "Unload Scene"; Z resets and patches again. Its object survives scene loads.
// Nothing waits for its actions; their failures go to the log.
class DemoTester : public engine::Component {
public:
    static constexpr const char* CubeTemplate = "Assets/Orin/VestaPatch/Demo/Bundles/Cube_B.prefab";
    static constexpr const char* BundleScene = "Assets/Orin/VestaPatch/Demo/Bundles/BundleScene.scene";

    // The cubes taken from the pool, oldest first.
    std::deque<engine::Ref<engine::GameObject>> list;

    // A cube from the pool at a random point within 5 units of the origin.
    void LoadBundle();
    // The oldest cube back to the pool.
    void UnloadBundle();
    void LoadScene();
    void UnloadScene();
    // Empties the pools and the loader, forgets the patch report and patches again.
    void ResetAndPatch();

    void Awake() override;
    void Update() override;

private:
    static engine::Task<void> TakeCube(engine::Ref<DemoTester> self);
};

} // namespace Orin::VestaPatch
