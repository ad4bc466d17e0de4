// The game program: picks the backend, loads the intro scene (or the scene asked for), runs the frame
// loop and can save the last frame as a PNG. `game --help` lists the options (the table below). The
// whole log goes to game.log in the game's persistent folder; the terminal shows its problems only.
// GAME_DISPLAY_NAME, the window's title, comes from the build.

#include "engine/backend/HeadlessBackend.h"
#include "engine/backend/Screenshot.h"
#include "engine/backend/SdlBackend.h"
#include "engine/core/CommandLine.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Application.h"
#include "engine/io/LogFile.h"
#include "engine/io/TerminalLog.h"
#include "login/VoicePatchBinding.h"
#include "network/NetWorkManager.h"
#include "scenes/GameScenes.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

// Turns the command line into an Options and then builds the run in a fixed order: log sinks,
// backend, engine, scenes, frame loop. The option handlers write straight into the Options that
// main owns, and no log or window is opened until parsing returns Run. The sinks come before the
// backend so that a window failure can be logged, and the scenes are registered before the wanted
// name is looked up. Exit status 1 means no display or a failed screenshot, 2 an unknown scene
// name.
struct Options {
    bool headless = false;
    // -1 lies outside the 0 to 1 << 30 that --frames accepts, so it marks the option as not given;
    // Run receives it unchanged.
    int frames = -1;
    std::string screenshot;
    std::string scene;
    bool verbose = false;
};

// The handlers keep references into options, so options must outlive the returned CommandLine.
engine::CommandLine Commands(Options& options) {
    // The assignment doubles as the handler's result: it yields true, so a flag is accepted
    // whatever its value text.
    const auto flag = [](bool& target) { return [&target](const std::string&) { return target = true; }; };
    const auto text = [](std::string& target) {
        return [&target](const std::string& value) {
            target = value;
            // An empty value is refused because main reads an empty field as an option that was
            // not given.
            return !value.empty();
        };
    };
    return engine::CommandLine(
        "game", std::string(GAME_DISPLAY_NAME) + ": the game in a window, against the game server at --server-url.",
        {
            {"--headless", "", "run without a window or sound (tests, scripts); the only way to run without a display",
             flag(options.headless)},
            {"--frames", "N", "stop after N frames (default: run until the window closes)",
             [&options](const std::string& value) {
                 return engine::CommandLine::ReadInt(value, 0, 1 << 30, options.frames);
             }},
            {"--screenshot", "FILE", "save the last frame as a PNG file on the way out", text(options.screenshot)},
            {"--scene", "NAME", "start in the scene NAME instead of the intro", text(options.scene)},
            {"--server-url", "URL",
             "the game server's address (default " + std::string(NetWorkSettings::DefaultBaseUrl) + ")",
             [](const std::string& value) { return NetWorkManager::Settings().SetBaseUrl(value); }},
            {"--verbose", "", "show every log entry on the terminal, not only warnings and errors",
             flag(options.verbose)},
        },
        "The whole log goes to game.log in the game's folder ($GAME_PERSISTENT_DIR, else\n"
        "$XDG_DATA_HOME/squad-game, else ~/.local/share/squad-game), with the saves.");
}

constexpr const char* NoDisplay = "game: no display found, so the game cannot open its window.\n"
                                  "Run it on a desktop session, or under a virtual display: xvfb-run ./scripts/play\n"
                                  "(game --headless runs without a window, for tests and scripts.)\n";

} // namespace

int main(int argc, char** argv) {
    Options options;
    const engine::CommandLine::Result parsed = Commands(options).Parse(argc, argv);
    if (parsed != engine::CommandLine::Result::Run) return engine::CommandLine::ExitStatus(parsed);

    engine::TerminalLog terminal(options.verbose);
    engine::LogFile log(std::filesystem::path(engine::Application::persistentDataPath()) / "game.log");

    std::unique_ptr<engine::Backend> backend;
    if (options.headless) {
        backend = std::make_unique<engine::HeadlessBackend>();
    } else {
        // Held as an SdlBackend until the display check, since OnDisplay is asked of that type
        // before the pointer moves into the general backend.
        std::unique_ptr<engine::SdlBackend> window;
        try {
            window = std::make_unique<engine::SdlBackend>(
                GAME_DISPLAY_NAME, std::filesystem::path(engine::Application::dataPath()) / "Resources/AppIcon.png");
        } catch (const std::runtime_error& e) {
            // Logged as a plain entry, so the reason reaches the terminal only with --verbose;
            // window stays null and the check below prints NoDisplay.
            engine::Debug::Log(std::string("The window cannot open: ") + e.what());
        }
        if (!window || !window->OnDisplay()) {
            std::fputs(NoDisplay, stderr);
            return 1;
        }
        backend = std::move(window);
    }
    // Declared after backend, so it is destroyed first, while the backend it was attached to still
    // exists.
    engine::Engine engine;
    backend->Attach(engine);
    RegisterGameScenes();
    VoicePatchBinding::Install();
    const std::string scene = options.scene.empty() ? FirstScene : options.scene;
    if (!engine::SceneManager::IsRegistered(scene)) {
        engine::Debug::LogError("No scene named '" + scene + "'");
        return 2;
    }
    // The first entry of every run, so that a log always says when and where a run began.
    engine::Debug::Log(std::string(GAME_DISPLAY_NAME) + " starts in the scene " + scene);
    engine::SceneManager::LoadScene(scene);
    backend->Run(engine, options.frames);
    // Taken before main returns, while engine and backend are still alive; without --screenshot
    // the call is skipped and the status is 0.
    if (!options.screenshot.empty() && !engine::Screenshot(options.screenshot)) return 1;
    return 0;
}
