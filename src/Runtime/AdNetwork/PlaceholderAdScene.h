#pragma once

#include <string>

namespace engine {
class Scene;
}

namespace KesUtil::AdNetwork {

class PlaceholderAd;

// The scene of the local network's ads, loaded over the app's scenes: an overlay canvas in front
// of every other, a backdrop that takes every touch, "Advertisement" with the ad's kind, a
// placeholder picture, the countdown and its status line, and the "CloseButton" in the top corner.
class PlaceholderAdScene {
public:
    static void Build(engine::Scene& scene);
    // Loads the scene (registering its builder under that name on first use) and returns its ad;
    // none, logged, when the scene did not build one.
    static PlaceholderAd* Open(const std::string& sceneName);
    // Unloads it; when it is the only scene loaded, its objects are destroyed instead.
    static void Close(const std::string& sceneName);

    // In front of the app's own canvases.
    static constexpr int SortingOrder = 30000;
};

} // namespace KesUtil::AdNetwork
