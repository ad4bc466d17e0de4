/*
 * Builds and removes the surroundings of one test: temporary folder, environment variable,
 * process-wide singletons and engine. The singletons are reset before the engine is made and again
 * after it is gone, so their state does not pass from one test to the next. The gestures step this
 * world's frames through a UiDriver.
 */
#include "support/TestWorld.h"
#include "support/UiDriver.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>

#include "engine/backend/HeadlessBackend.h"
#include "engine/core/Random.h"
#include "engine/io/Application.h"
#include "engine/io/Prefs.h"
#include "engine/io/Resources.h"

namespace engine::test {
namespace {

constexpr const char* PersistentDirVariable = "GAME_PERSISTENT_DIR";

std::filesystem::path MakeTemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "game-test-XXXXXX").string();
    // mkdtemp overwrites the six X's in place, so pattern then holds the real name.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder for the test world");
    return pattern;
}

} // namespace

void ResetEngineSingletons(int seed) {
    Random::ResetSource();
    Random::InitState(seed);
    Application::Reset();
    Prefs::UseMemory();
    Resources::Reset();
}

TestWorld::TestWorld(int seed) : folder(MakeTemporaryFolder()) {
    // Copied into a string, as setenv may invalidate the pointer getenv gave.
    if (const char* previous = std::getenv(PersistentDirVariable)) previousPersistentDir = previous;
    setenv(PersistentDirVariable, folder.c_str(), 1);
    ResetEngineSingletons(seed);
    world = std::make_unique<Engine>();
    HeadlessBackend().Attach(*world);
    world->SetFixedStep(FrameStep);
}

TestWorld::~TestWorld() {
    // The engine goes first, while the singletons and the folder it may use are still in place.
    world.reset();
    ResetEngineSingletons(DefaultSeed);
    if (previousPersistentDir) {
        setenv(PersistentDirVariable, previousPersistentDir->c_str(), 1);
    } else {
        unsetenv(PersistentDirVariable);
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

void TestWorld::Step(int frames) {
    for (int i = 0; i < frames; ++i)
        world->Tick();
}

bool TestWorld::StepUntil(const std::function<bool()>& done, int maxFrames) {
    // With maxFrames 3, done is asked up to four times; with 0, just here.
    if (done()) return true;
    for (int i = 0; i < maxFrames; ++i) {
        world->Tick();
        if (done()) return true;
    }
    return false;
}

void TestWorld::Click(std::string_view name) {
    UiDriver([this](int frames) { Step(frames); }).Click(name);
}

// The driver ends with this call but the touch stays in the input script, so a later Release can
// lift it.
void TestWorld::Press(std::string_view name) {
    UiDriver([this](int frames) { Step(frames); }).Press(name);
}

void TestWorld::Release() {
    UiDriver([this](int frames) { Step(frames); }).Release();
}

void TestWorld::Drag(std::string_view name, Vector2 by, int frames) {
    UiDriver([this](int frames) { Step(frames); }).Drag(name, by, frames);
}

} // namespace engine::test
