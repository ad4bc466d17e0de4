#pragma once

namespace engine {
class Scene;
}

// The exit popup's test scene: a camera, an overlay canvas, the full-screen "Lobby" screen (a
// FlowScreen) and the "ExitPopup" with its "Title" and "Message" texts and its "CancelButton" and
// "QuitButton", started by the scene's class initializer, and the scene's translation "Translate"
// over the framework's scene table (the system table must be loaded first).
void BuildExitPopupScene(engine::Scene& scene);
