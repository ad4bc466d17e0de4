#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Vector2.h"

namespace engine::test {

// Puts every process-wide engine singleton back to its test default: the random source (reseeded),
// the application facts, in-memory preferences and an empty resource cache.
void ResetEngineSingletons(int seed);

// A headless engine for one test, on the headless backend (so texts are measured with the fonts
// screenshots draw them with): a fixed 1/60 s frame step, a seeded random source, a temporary
// persistent folder (also given to the application through GAME_PERSISTENT_DIR) and in-memory
// preferences. The world's engine is current while the world lives.
class TestWorld {
public:
    static constexpr int DefaultSeed = 12345;
    static constexpr float FrameStep = 1.0f / 60.0f;

    explicit TestWorld(int seed = DefaultSeed);
    ~TestWorld();
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    Engine& engine() { return *world; }
    const std::filesystem::path& persistentPath() const { return folder; }

    // Runs `frames` frames.
    void Step(int frames = 1);
    // Steps until `done` holds (tested before each frame and after the last); false when it still
    // does not hold after maxFrames frames.
    bool StepUntil(const std::function<bool()>& done, int maxFrames);

    // A finger on the UI by object name, stepping the frames it takes (see UiDriver).
    void Click(std::string_view name);
    void Press(std::string_view name);
    void Release();
    void Drag(std::string_view name, Vector2 by, int frames = 5);

private:
    std::filesystem::path folder;
    std::optional<std::string> previousPersistentDir;
    std::unique_ptr<Engine> world;
};

} // namespace engine::test
