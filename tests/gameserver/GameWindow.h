#pragma once

// The game program in a window of its own under a virtual X display, for end-to-end runs: the test
// moves and clicks the mouse on the window, reads back what the window shows, and follows the
// program through the analytics log it writes on the device.

#include "engine/backend/ScreenMapping.h"
#include "engine/core/Vector2.h"

#include <array>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace gameserver::test {

using namespace std::chrono_literals;

inline std::filesystem::path TemporaryFolder(const char* name) {
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(name) + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
    return pattern;
}

inline bool Installed(const char* program) {
    return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0;
}

// A program started by the test in a process group of its own, with its output in a file; stopped
// (the whole group) when the test lets it go.
class Child {
public:
    Child(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
          const std::filesystem::path& output) {
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&files, 1, 2);
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(&attributes, 0);
        std::vector<char*> argv;
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        std::vector<std::string> variables(environment);
        for (char** variable = environ; *variable; ++variable)
            variables.emplace_back(*variable);
        std::vector<char*> envp;
        for (std::string& variable : variables)
            envp.push_back(variable.data());
        envp.push_back(nullptr);
        if (posix_spawnp(&pid, argv[0], &files, &attributes, argv.data(), envp.data()) != 0) pid = -1;
        posix_spawn_file_actions_destroy(&files);
        posix_spawnattr_destroy(&attributes);
    }
    ~Child() {
        if (pid <= 0) return;
        kill(-pid, SIGTERM);
        for (int i = 0; i < 50 && waitpid(pid, nullptr, WNOHANG) == 0; ++i)
            std::this_thread::sleep_for(100ms);
        kill(-pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool started() const { return pid > 0; }
    bool running() const { return pid > 0 && waitpid(pid, nullptr, WNOHANG) == 0; }
    pid_t id() const { return pid; }

private:
    pid_t pid = -1;
};

// A window's picture as xwd writes it (24-bit true colour in 32-bit pixels).
class WindowPicture {
public:
    struct Pixel {
        int r, g, b;
    };

    explicit WindowPicture(const std::filesystem::path& path) {
        std::ifstream file(path, std::ios::binary);
        data.assign(std::istreambuf_iterator<char>(file), {});
        if (data.size() < 100) return;
        const auto field = [this](int index) { return Word(static_cast<std::size_t>(index) * 4, false); };
        const std::uint32_t headerSize = field(0), colours = field(19);
        width = static_cast<int>(field(4));
        height = static_cast<int>(field(5));
        littleEndian = field(7) == 0;
        bitsPerPixel = static_cast<int>(field(11));
        bytesPerLine = field(12);
        masks = {field(14), field(15), field(16)};
        pixels = headerSize + colours * 12;
    }

    bool loaded() const {
        return bitsPerPixel == 32 && width > 0 &&
               pixels + bytesPerLine * static_cast<std::size_t>(height) <= data.size();
    }
    Pixel At(int x, int y) const {
        const std::uint32_t value = Word(pixels + static_cast<std::size_t>(y) * bytesPerLine + x * 4u, littleEndian);
        const auto channel = [value](std::uint32_t mask) {
            int shift = 0;
            while (mask && !(mask & 1u)) {
                mask >>= 1;
                ++shift;
            }
            return static_cast<int>((value >> shift) & 0xFFu);
        };
        return {channel(masks[0]), channel(masks[1]), channel(masks[2])};
    }

private:
    std::uint32_t Word(std::size_t at, bool little) const {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            const auto byte = static_cast<std::uint32_t>(static_cast<unsigned char>(data[at + i]));
            value |= little ? byte << (8 * i) : byte << (8 * (3 - i));
        }
        return value;
    }

    std::vector<char> data;
    int width = 0, height = 0, bitsPerPixel = 0;
    std::size_t bytesPerLine = 0, pixels = 0;
    bool littleEndian = true;
    std::array<std::uint32_t, 3> masks{};
};

// The game program in a window, against the game server at `serverUrl`, keeping its files in the
// device folder.
class GameWindow {
public:
    static constexpr engine::Vector2 Screen{1080.0f, 1920.0f};

    // `displaySize` is the virtual display's size ("1080x1920"); the window fits nine tenths of its height.
    GameWindow(const std::filesystem::path& device, const std::string& serverUrl,
               const std::string& displaySize = "1080x1920")
        : device(device) {
        // Xvfb picks a free display number itself and writes it down this pipe once it listens, so
        // windowed runs started side by side never share a display (a check of the lock files before
        // starting one would race with a run doing the same).
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("no pipe for the virtual display's number");
        fcntl(ends[1], F_SETFD, 0);
        xvfb = std::make_unique<Child>(std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(ends[1]), "-screen",
                                                                "0", displaySize + "x24", "-nolisten", "tcp"},
                                       std::vector<std::string>{}, device / "xvfb.log");
        close(ends[1]);
        display = ReadDisplayNumber(ends[0]);
        close(ends[0]);
        if (display < 0) return;
        const std::string name = ":" + std::to_string(display);
        // The sanitizers' leak report at exit is the window smoke test's to read; SDL's software
        // renderer draws (the GL driver deadlocks with the sanitizer's unwinder).
        program = std::make_unique<Child>(
            std::vector<std::string>{std::string(GAME_BUILD_DIR) + "/game", "--server-url", serverUrl},
            std::vector<std::string>{"DISPLAY=" + name, "GAME_PERSISTENT_DIR=" + device.string(),
                                     "SDL_AUDIODRIVER=dummy", "SDL_RENDER_DRIVER=software",
                                     "SDL_FRAMEBUFFER_ACCELERATION=0", "ASAN_OPTIONS=detect_leaks=0"},
            device / "terminal.log");
    }
    ~GameWindow() {
        program.reset();
        xvfb.reset();
    }

    bool started() const { return program && xvfb->started() && program->started(); }
    // The end of the program's log (its whole log, which it keeps in the device folder), for a
    // failure's message.
    std::string LogTail() const {
        std::ifstream log(device / "game.log");
        std::deque<std::string> lines;
        for (std::string line; std::getline(log, line);) {
            lines.push_back(line);
            if (lines.size() > 12) lines.pop_front();
        }
        std::string tail = "\nthe program's last lines:";
        for (const std::string& line : lines)
            tail += "\n  " + line;
        return tail;
    }
    // Whether the program has sent the analytics event; waits up to `limit`.
    bool Logged(const std::string& event, std::chrono::seconds limit) const {
        const std::string needle = "\"" + event + "\"";
        for (auto start = std::chrono::steady_clock::now(); std::chrono::steady_clock::now() - start < limit;
             std::this_thread::sleep_for(200ms)) {
            std::ifstream log(device / "ServiceLog.jsonl");
            std::stringstream text;
            text << log.rdbuf();
            if (text.str().find(needle) != std::string::npos) return true;
            if (!program->running()) return false;
        }
        return false;
    }
    bool FindWindow() {
        const std::optional<std::string> id = Output("xdotool search --sync --name '^Squad Battle$' | head -1");
        if (!id || id->empty()) return false;
        window = id->substr(0, id->find('\n'));
        const std::optional<std::string> geometry = Output("xdotool getwindowgeometry --shell " + window);
        if (!geometry) return false;
        std::istringstream lines(*geometry);
        for (std::string line; std::getline(lines, line);) {
            if (line.starts_with("WIDTH=")) size.x = std::stof(line.substr(6));
            if (line.starts_with("HEIGHT=")) size.y = std::stof(line.substr(7));
        }
        return size.x > 0 && size.y > 0;
    }
    // A click of the mouse at a point of the game's screen.
    bool Click(engine::Vector2 screen) const {
        const engine::Vector2 at = engine::ScreenMapping(Screen, size).ScreenToTarget(screen);
        return Output("xdotool mousemove --window " + window + " " + std::to_string(static_cast<int>(at.x)) + " " +
                      std::to_string(static_cast<int>(at.y)) + " click 1")
            .has_value();
    }
    // A drag of the mouse with its button held, in `steps` moves, between points of the game's screen.
    bool Drag(engine::Vector2 from, engine::Vector2 to, int steps = 8) const {
        const engine::ScreenMapping mapping(Screen, size);
        const auto point = [&mapping](engine::Vector2 screen) {
            const engine::Vector2 at = mapping.ScreenToTarget(screen);
            return std::to_string(static_cast<int>(at.x)) + " " + std::to_string(static_cast<int>(at.y));
        };
        std::string command = "xdotool mousemove --window " + window + " " + point(from) + " mousedown 1";
        for (int step = 1; step <= steps; ++step) {
            const float t = static_cast<float>(step) / static_cast<float>(steps);
            command += " sleep 0.05 mousemove --window " + window + " " + point(from + (to - from) * t);
        }
        return Output(command + " sleep 0.05 mouseup 1").has_value();
    }
    // The colour the window shows at a point of the game's screen, as soon as `wanted` holds for
    // it; the last one read when the time runs out.
    template <class Predicate>
    WindowPicture::Pixel WaitForColour(engine::Vector2 screen, Predicate wanted, std::chrono::seconds limit) const {
        const engine::Vector2 at = engine::ScreenMapping(Screen, size).ScreenToTarget(screen);
        WindowPicture::Pixel pixel{-1, -1, -1};
        for (auto start = std::chrono::steady_clock::now(); std::chrono::steady_clock::now() - start < limit;
             std::this_thread::sleep_for(300ms)) {
            const std::filesystem::path file = device / "window.xwd";
            if (!Output("xwd -silent -id " + window + " -out " + file.string())) continue;
            const WindowPicture picture(file);
            if (!picture.loaded()) continue;
            pixel = picture.At(static_cast<int>(at.x), static_cast<int>(at.y));
            if (wanted(pixel)) break;
        }
        return pixel;
    }

private:
    // The display number Xvfb writes down `pipe` once it listens; -1 when it stops or says nothing
    // within a minute (a loaded machine can take seconds to start it).
    static int ReadDisplayNumber(int pipe) {
        std::string text;
        const auto start = std::chrono::steady_clock::now();
        while (text.find('\n') == std::string::npos && std::chrono::steady_clock::now() - start < 60s) {
            pollfd ready{pipe, POLLIN, 0};
            if (poll(&ready, 1, 1000) <= 0) continue;
            char buffer[16];
            const ssize_t count = read(pipe, buffer, sizeof buffer);
            if (count <= 0) break;
            text.append(buffer, static_cast<std::size_t>(count));
        }
        return text.find('\n') != std::string::npos && std::isdigit(static_cast<unsigned char>(text[0]))
                   ? std::stoi(text)
                   : -1;
    }

    // A tool's output on the virtual display; none when it fails.
    std::optional<std::string> Output(const std::string& command) const {
        const std::string line = "DISPLAY=:" + std::to_string(display) + " timeout 30 " + command + " 2>/dev/null";
        FILE* pipe = popen(line.c_str(), "r");
        if (!pipe) return std::nullopt;
        std::string text;
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe))
            text += buffer;
        return pclose(pipe) == 0 ? std::optional<std::string>(text) : std::nullopt;
    }

    std::filesystem::path device;
    int display = -1;
    std::unique_ptr<Child> xvfb;
    std::unique_ptr<Child> program;
    std::string window;
    engine::Vector2 size;
};

} // namespace gameserver::test
