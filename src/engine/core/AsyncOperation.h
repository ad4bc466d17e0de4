#pragma once

#include <functional>
#include <vector>

namespace engine {

// A scene load or unload that completes over frames. Loads stop at 0.9 while allowSceneActivation
// is false; once it is allowed, the scene activates in a later frame and isDone turns true.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    // Calls `callback` when the operation completes (at step 12 of that frame), or at once if it has.
    void OnCompleted(std::function<void(AsyncOperation&)> callback);

    bool allowSceneActivation = true;
    int priority = 0;

private:
    friend class SceneSystem;
    void Complete();

    std::vector<std::function<void(AsyncOperation&)>> completed;
    float progress_ = 0.0f;
    bool done_ = false;
};

} // namespace engine
