#pragma once

namespace engine {
class Scene;
}

// The patch package's demonstration scene "VestaPatchDemo": a camera on the origin, the DemoTester
// and its four buttons at the rectangles of its screen-pixel layout (from the top left: "Load
// Bundle", "Unload Bundle", "Load Scene", "Unload Scene"). Registering it also registers what its
// demo bundles name: the cube template and the bundle scene.
void RegisterVestaPatchDemo();
void BuildVestaPatchDemo(engine::Scene& scene);
