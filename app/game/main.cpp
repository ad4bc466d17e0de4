// The game program: picks the backend, loads the intro scene (or the scene asked for), runs the frame
// loop and can save the last frame as a PNG.
//   game [--headless] [--frames N] [--screenshot FILE] [--scene NAME] [--server-url URL]

#include "engine/backend/HeadlessBackend.h"
#include "engine/backend/Screenshot.h"
#include "engine/backend/SdlBackend.h"
#include "engine/core/Culture.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "network/NetWorkManager.h"
#include "network/VoicePatchBinding.h"
#include "scenes/GameScenes.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

struct Options {
    bool headless = false;
    int frames = -1;
    std::string screenshot;
    std::string scene;
};

constexpr const char* Usage =
    "usage: game [--headless] [--frames N] [--screenshot FILE] [--scene NAME] [--server-url URL]\n";

std::optional<Options> Parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--frames" && hasValue) {
            if (!engine::TryParseInt(argv[++i], options.frames, engine::Culture::Invariant()) || options.frames < 0)
                return std::nullopt;
        } else if (arg == "--screenshot" && hasValue) {
            options.screenshot = argv[++i];
        } else if (arg == "--scene" && hasValue) {
            options.scene = argv[++i];
        } else if (arg == "--server-url" && hasValue) {
            if (!NetWorkManager::Settings().SetBaseUrl(argv[++i])) return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    return options;
}

} // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = Parse(argc, argv);
    if (!options) {
        std::fputs(Usage, stderr);
        return 2;
    }
    engine::Debug::SetEcho(true);
    std::unique_ptr<engine::Backend> backend;
    try {
        if (options->headless) {
            backend = std::make_unique<engine::HeadlessBackend>();
        } else {
            backend = std::make_unique<engine::SdlBackend>();
        }
    } catch (const std::runtime_error& e) {
        engine::Debug::LogError(std::string("The window cannot open (try --headless): ") + e.what());
        return 1;
    }
    engine::Engine engine;
    backend->Attach(engine);
    RegisterGameScenes();
    VoicePatchBinding::Install();
    const std::string scene = options->scene.empty() ? FirstScene : options->scene;
    if (!engine::SceneManager::IsRegistered(scene)) {
        engine::Debug::LogError("No scene named '" + scene + "'");
        return 2;
    }
    engine::SceneManager::LoadScene(scene);
    backend->Run(engine, options->frames);
    if (!options->screenshot.empty() && !engine::Screenshot(options->screenshot)) return 1;
    return 0;
}
