#pragma once

#include <atomic>
#include <cstdint>

namespace engine {

// The clock values of one engine, advanced in step 1 of each frame.
struct TimeState {
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    double time = 0.0;
    double unscaledTime = 0.0;
    std::atomic<double> realtimeSinceStartup{0.0};
    std::uint32_t frameCount = 0;
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    int targetFrameRate = -1;
    int vSyncCount = 0;
};

// The current engine's clock. deltaTime = min(frame step, maximumDeltaTime) x timeScale;
// unscaledDeltaTime is the frame step itself. Values are constant for the whole frame.
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static double timeAsDouble();
    static float unscaledTime();
    static double unscaledTimeAsDouble();
    // Headless: the sum of the frame steps; with a backend clock, its monotonic time. Any thread.
    static float realtimeSinceStartup();
    static double realtimeSinceStartupAsDouble();
    static int frameCount();
    static float timeScale();
    // Survives scene loads. Negative values are taken as 0.
    static void SetTimeScale(float scale);
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float maximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    static int vSyncCount();
    static void SetVSyncCount(int count);
};

} // namespace engine
