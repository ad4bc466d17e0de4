// The game from its first scene into the lobby and on into a campaign battle, against the local game
// server: the intro, the login, the lobby scene "MainScene" through the loading overlay, its stage
// panel and the battle scene, with the real request queue, transport and reply conversion; once in
// a headless world, once as the game program in a window under a virtual X display, driven by mouse
// clicks.
#include "network/GameWorld.h"

#include "engine/backend/ScreenMapping.h"
#include "engine/io/Application.h"
#include "engine/io/Prefs.h"
#include "gameserver/GameServer.h"
#include "network/NetWorkManager.h"
#include "popups/pass/BattlePassPopupMgr.h"
#include "popups/pass/BattlePassSlot.h"
#include "support/UiDriver.h"
#include "ui/MainPopup.h"
#include "ui/StagePopup.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace gameserver::test {
namespace {

using network::test::GameWorld;
using namespace std::chrono_literals;

std::filesystem::path TemporaryFolder(const char* name) {
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(name) + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
    return pattern;
}

bool Installed(const char* program) {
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

// The buttons of the path through the lobby, where they lie on the screen (pixels from the bottom
// left), read from the lobby as the game lays it out.
struct LobbyPoints {
    engine::Vector2 stageButton, listDone, battleButton;
};

class LobbyEndToEndTest : public ::testing::Test {
protected:
    LobbyEndToEndTest() : device(TemporaryFolder("device")), serverData(TemporaryFolder("server")) {
        GameServerOptions options;
        options.port = 0;
        options.dataFolder = serverData;
        server = std::make_unique<GameServer>(options);
    }
    ~LobbyEndToEndTest() override {
        game.reset();
        server.reset();
        NetWorkManager::Settings() = NetWorkSettings();
        std::error_code ignored;
        std::filesystem::remove_all(device, ignored);
        std::filesystem::remove_all(serverData, ignored);
    }

    // One run of the app on the device from its first scene, until it settles in `scene` with an
    // idle queue. With `realScenes` the lobby and the battle are the game's own; without, the
    // stand-ins of the game world.
    bool Run(const std::string& scene, bool realScenes) {
        game.reset();
        game = std::make_unique<GameWorld>([](float) { std::this_thread::sleep_for(500us); });
        if (realScenes) RegisterGameScenes();
        engine::Application::SetPersistentDataPath(device.string());
        engine::Prefs::UseFile(device / "prefs.json");
        NetWorkManager::Settings() = NetWorkSettings();
        NetWorkManager::Settings().SetBaseUrl(server->BaseUrl());
        NetWorkManager::Instance().Clear();
        engine::SceneManager::LoadScene(FirstScene);
        return Arrive(scene);
    }
    bool Arrive(const std::string& scene) {
        return game->ArriveIn(scene, 3000) &&
               game->StepUntil([] { return NetWorkManager::Instance().currentLoadCountIsZero(); }, 2000);
    }

    // A new guest's first run: the login takes it straight into the campaign battle with its party,
    // which clears stage 0. The device keeps its token.
    void PlayTheFirstBattle() {
        ASSERT_TRUE(Run("InGameScene", false)) << "the active scene is " << GameWorld::ActiveScene();
        UserData::Instance().SaveUserData(NetWorkURLType::POST_ClearMainStageInfo);
        ASSERT_TRUE(game->StepUntil([] { return NetWorkManager::Instance().currentLoadCountIsZero(); }, 2000));
    }

    // In the lobby: the campaign button opens the stage list, its close button closes it again.
    void OpenAndCloseTheStageList(LobbyPoints& points) {
        auto* stages = engine::FindObjectOfType<StagePopup>();
        ASSERT_NE(stages, nullptr);
        ASSERT_TRUE(engine::test::UiDriver::FindPoint("StageBtn", points.stageButton));
        game->finger.Click(points.stageButton);
        game->Step(2);
        ASSERT_TRUE(stages->popupActive()) << "the campaign button opens the stage list";
        ASSERT_TRUE(engine::test::UiDriver::FindPoint("DoneBtn", points.listDone));
        game->finger.Click(points.listDone);
        game->Step(2);
        ASSERT_FALSE(stages->popupActive());
        ASSERT_TRUE(engine::test::UiDriver::FindPoint("BattleBtn", points.battleButton));
    }

    std::filesystem::path device;
    std::filesystem::path serverData;
    std::unique_ptr<GameServer> server;
    std::unique_ptr<GameWorld> game;
};

TEST_F(LobbyEndToEndTest, AReturningPlayerEntersTheLobbyAndGoesFromItsStagePanelIntoTheBattle) {
    PlayTheFirstBattle();
    ASSERT_TRUE(Run("MainScene", true)) << "the active scene is " << GameWorld::ActiveScene();
    UserData& data = UserData::Instance();
    EXPECT_EQ(data.userInfo.campaignStage, 1);
    EXPECT_GE(data.goodsinfo.nowEnergy, 5);
    EXPECT_EQ(game->EventCount("LoadSceneComplete_MainScene"), 1);
    auto* lobby = GlobalData::FindObjectScript<MainPopup>("MainPopup");
    ASSERT_NE(lobby, nullptr);
    int members = 0;
    for (const auto& member : lobby->slotUnits)
        members += member ? 1 : 0;
    EXPECT_EQ(members, 3) << "the campaign party from the server";

    LobbyPoints points;
    OpenAndCloseTheStageList(points);
    EXPECT_EQ(data.choiceStage, 1) << "the furthest stage is chosen";
    const int energy = data.goodsinfo.nowEnergy;
    game->finger.Click(points.battleButton);
    ASSERT_TRUE(Arrive("InGameScene")) << "the active scene is " << GameWorld::ActiveScene();
    EXPECT_EQ(data.goodsinfo.nowEnergy, energy - 5);
    EXPECT_EQ(data.enterUnits.size(), 3u);
    EXPECT_EQ(game->EventCount("LoadSceneComplete_InGameScene"), 1);
    for (const std::string& name : game->Events())
        EXPECT_EQ(name.find("Server_"), std::string::npos) << name;
}

// The battle pass against the server: in the lobby the player buys paid track 2, unlocks a tier
// for 50 gems and claims what it reached; the next run's login waves bring back the same scores,
// claimed tiers, ownership and gems.
TEST_F(LobbyEndToEndTest, TheBattlePassKeepsItsClaimsUnlockAndPurchaseAcrossALogin) {
    PlayTheFirstBattle();
    ASSERT_TRUE(Run("MainScene", true)) << "the active scene is " << GameWorld::ActiveScene();
    UserData& data = UserData::Instance();
    auto* pass = GlobalData::FindObjectScript<BattlePassPopupMgr>("BattlePassPopupMgr");
    ASSERT_NE(pass, nullptr);
    ASSERT_EQ(data.passList[PassType::Battle0].currentPassScore, 0);
    pass->SetOpenPopUp();
    game->Step(2);
    pass->ButtonFuntion("GetPass2Btn", "");
    pass->ButtonFuntion("PassBuyBtn", "");
    const int gems = data.goodsinfo.vel;
    ASSERT_GE(gems, BattlePassSlot::UnlockPrice);
    BattlePassSlot& next = *pass->scrollslots.at(0)->GetComponent<BattlePassSlot>();
    next.ButtonFuntion("UnlockBtn", "");
    ASSERT_EQ(pass->currentReachReawrdCount, 1) << "50 points reach the first tier";
    pass->ButtonFuntion("GetAllPassRewardBtn", "");
    const int gold = data.goodsinfo.gold;
    ASSERT_TRUE(game->StepUntil([] { return NetWorkManager::Instance().currentLoadCountIsZero(); }, 2000));
    for (const std::string& name : game->Events())
        EXPECT_EQ(name.find("Server_"), std::string::npos) << name;

    ASSERT_TRUE(Run("MainScene", true)) << "the active scene is " << GameWorld::ActiveScene();
    const struct Case {
        PassType track;
        int score, count;
    } cases[] = {{PassType::Battle0, 50, 1}, {PassType::Battle1, 50, 0}, {PassType::Battle2, 50, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(data.passList[c.track].currentPassScore, c.score) << static_cast<int>(c.track);
        EXPECT_EQ(data.passList[c.track].currentRewardCount, c.count) << static_cast<int>(c.track);
    }
    EXPECT_EQ(data.userInfo.isBattlePass, (std::array<bool, 2>{false, true}));
    EXPECT_EQ(data.goodsinfo.vel, gems - BattlePassSlot::UnlockPrice);
    EXPECT_EQ(data.goodsinfo.gold, gold) << "tier 1's free gold was kept";
    auto* again = GlobalData::FindObjectScript<BattlePassPopupMgr>("BattlePassPopupMgr");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->currentReachReawrdCount, 1);
    EXPECT_FALSE(GameStatic::notifys[static_cast<std::size_t>(Notifys::BattlePass)]) << "nothing left to claim";
}

// The game program in a window: the player clicks the campaign button, closes the stage list and
// clicks the battle button, and the game changes to the battle scene. What it shows is read back
// from the window, where it arrived from the analytics log the program writes on the device.
class GameWindow {
public:
    static constexpr engine::Vector2 Screen{1080.0f, 1920.0f};

    GameWindow(const std::filesystem::path& device, const std::string& serverUrl) : device(device) {
        for (display = 90; display < 140; ++display)
            if (!std::filesystem::exists("/tmp/.X" + std::to_string(display) + "-lock")) break;
        const std::string name = ":" + std::to_string(display);
        xvfb = std::make_unique<Child>(
            std::vector<std::string>{"Xvfb", name, "-screen", "0", "1080x1920x24", "-nolisten", "tcp"},
            std::vector<std::string>{}, device / "xvfb.log");
        const std::filesystem::path socket = "/tmp/.X11-unix/X" + std::to_string(display);
        for (int i = 0; i < 100 && !std::filesystem::exists(socket); ++i)
            std::this_thread::sleep_for(100ms);
        // The sanitizers' leak report at exit is the window smoke test's to read; SDL's software
        // renderer draws (the GL driver deadlocks with the sanitizer's unwinder).
        program = std::make_unique<Child>(
            std::vector<std::string>{std::string(GAME_BUILD_DIR) + "/game", "--server-url", serverUrl},
            std::vector<std::string>{"DISPLAY=" + name, "GAME_PERSISTENT_DIR=" + device.string(),
                                     "SDL_AUDIODRIVER=dummy", "SDL_RENDER_DRIVER=software",
                                     "SDL_FRAMEBUFFER_ACCELERATION=0", "ASAN_OPTIONS=detect_leaks=0"},
            device / "game.log");
    }
    ~GameWindow() {
        program.reset();
        xvfb.reset();
    }

    bool started() const { return xvfb->started() && program->started(); }
    // The end of what the program wrote, for a failure's message.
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
        const std::optional<std::string> id = Output("xdotool search --sync --name '^Game$' | head -1");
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
    int display = 0;
    std::unique_ptr<Child> xvfb;
    std::unique_ptr<Child> program;
    std::string window;
    engine::Vector2 size;
};

TEST_F(LobbyEndToEndTest, TheGameProgramInAWindowTakesTheSamePathByMouseClicks) {
    if (!Installed("Xvfb") || !Installed("xdotool") || !Installed("xwd"))
        GTEST_SKIP() << "needs Xvfb, xdotool and xwd (scripts/setup installs them)";
    PlayTheFirstBattle();
    // Where the buttons lie, from the same lobby laid out headless.
    ASSERT_TRUE(Run("MainScene", true)) << "the active scene is " << GameWorld::ActiveScene();
    LobbyPoints points;
    OpenAndCloseTheStageList(points);
    game.reset();

    GameWindow window(device, server->BaseUrl());
    ASSERT_TRUE(window.started());
    ASSERT_TRUE(window.Logged("LoadSceneComplete_MainScene", 240s))
        << "the program reaches the lobby" << window.LogTail();
    ASSERT_TRUE(window.FindWindow());
    // Left of the side buttons the lobby's background (51, 82, 71) shows, once the overlay has faded
    // out entirely; the stage list covers it with its own.
    const engine::Vector2 probe{20.0f, 960.0f};
    const auto lobby = [](const WindowPicture::Pixel& p) {
        return std::abs(p.r - 51) <= 4 && std::abs(p.g - 82) <= 4 && std::abs(p.b - 71) <= 4;
    };
    const auto list = [](const WindowPicture::Pixel& p) { return p.r < 50 && p.g < 50 && p.b < 60; };
    // The times are generous: the program is a sanitizer build, on a machine that may be busy.
    ASSERT_TRUE(lobby(window.WaitForColour(probe, lobby, 90s)))
        << "the lobby shows once the overlay is gone" << window.LogTail();

    // The overlay takes clicks until it unloads, a moment after its fade: a click it took leaves the
    // lobby showing, and the player clicks again.
    bool listShown = false;
    for (int attempt = 0; attempt < 3 && !listShown; ++attempt) {
        ASSERT_TRUE(window.Click(points.stageButton));
        listShown = list(window.WaitForColour(probe, list, 20s));
    }
    ASSERT_TRUE(listShown) << "the campaign button opens the stage list" << window.LogTail();
    ASSERT_TRUE(window.Click(points.listDone));
    ASSERT_TRUE(lobby(window.WaitForColour(probe, lobby, 60s))) << "its close button closes it" << window.LogTail();
    ASSERT_TRUE(window.Click(points.battleButton));
    EXPECT_TRUE(window.Logged("LoadSceneComplete_InGameScene", 240s))
        << "the battle button leads into the battle" << window.LogTail();
}

} // namespace
} // namespace gameserver::test
