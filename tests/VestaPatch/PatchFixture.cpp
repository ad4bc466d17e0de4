/*
 * Sets up and tears down the simulated device and patch server that the tests share, and gives
 * them the steps of a release. A test normally calls BuildVersion to fill the patch folder, Serve
 * to script those files on the loopback server, and InitPatcher to point the patcher at them;
 * PatchWith runs the three in that order and waits for success. The patcher, loader and pool keep
 * static state, so they are shut down both before and after each test.
 */
#include "PatchFixture.h"

#include "VestaPatch/DefaultPathConverter.h"
#include "VestaPatch/RecordFile.h"
#include "VestaPatch/VestaLoader.h"
#include "VestaPatch/VestaPatchConst.h"
#include "VestaPatch/VestaPatchUtility.h"
#include "VestaPatch/VestaPatcher.h"
#include "VestaPatch/VestaPool.h"
#include "engine/io/Application.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/Resources.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <variant>

namespace Orin::VestaPatch::test {

void RecordingAnalytics::Event(const std::string& name, const Parameters& parameters) {
    std::string line = name;
    for (const auto& [key, value] : parameters)
        line += " " + key + "=" +
                std::visit(
                    [](const auto& v) {
                        // Strings go in as they are; std::to_string has no overload for them, so
                        // the branch must be chosen at compile time.
                        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) {
                            return v;
                        } else {
                            return std::to_string(v);
                        }
                    },
                    value);
    events.push_back(line);
}

// Cuts each line at its first space, so an event name that held a space would come back shortened.
std::vector<std::string> RecordingAnalytics::Names() const {
    std::vector<std::string> names;
    for (const std::string& line : events)
        names.push_back(line.substr(0, line.find(' ')));
    return names;
}

// The world is declared before patchFolder and so is built first, which makes its persistent path
// usable here.
PatchFixture::PatchFixture() : patchFolder(world.persistentPath() / "server") {
    if (const char* dir = std::getenv("GAME_DATA_DIR")) previousDataDir = dir;
    setenv("GAME_DATA_DIR", (world.persistentPath() / "app").c_str(), 1);
    VestaPatcher::Shutdown();
    VestaLoader::Shutdown();
    VestaPool::Shutdown();
    // The hook is called from worker threads, hence the lock. It returns a finished task, so retry
    // pauses cost no real time and WorkerWaits can still report them.
    VestaPatchUtility::SetWorkerSleep([this](int milliseconds) {
        std::lock_guard lock(waitsMutex);
        waits.push_back(milliseconds);
        return engine::CompletedTask();
    });
    engine::Debug::SetEcho(false);
}

PatchFixture::~PatchFixture() {
    engine::Debug::SetEcho(true);
    // The hook captures this fixture, so it must be gone before the fixture is.
    VestaPatchUtility::SetWorkerSleep(nullptr);
    VestaPool::Shutdown();
    VestaLoader::Shutdown();
    VestaPatcher::Shutdown();
    VestaPatcher::SetAnalytics(nullptr);
    // An unset variable and an empty one are different states, so the optional decides between
    // restoring and unsetting.
    if (previousDataDir) {
        setenv("GAME_DATA_DIR", previousDataDir->c_str(), 1);
    } else {
        unsetenv("GAME_DATA_DIR");
    }
}

PatchData PatchFixture::BuildVersion(int version, const std::map<std::string, std::string>& assets,
                                     std::map<std::string, std::vector<std::string>> dependencies) {
    const std::filesystem::path source = world.persistentPath() / ("assets" + std::to_string(version));
    // Building the same version twice must not pick up assets left by the first build.
    std::filesystem::remove_all(source);
    for (const auto& [path, bytes] : assets)
        Write(source / path, bytes);
    BundleBuilder::Options options{
        source, patchFolder, Channel, Build, version, server.Url("/patch/") + Channel, std::move(dependencies)};
    engine::Result<PatchData> built = BundleBuilder::Build(options);
    EXPECT_TRUE(built) << built.Error();
    // A failed build is reported but does not stop the test; the caller then gets an empty record.
    return built ? built.Value() : PatchData{};
}

// File contents are copied into the replies at the time of the call, so a version built later is
// not served until Serve runs again.
void PatchFixture::Serve(int bundleDelayMs) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(patchFolder)) {
        if (!entry.is_regular_file()) continue;
        const std::string name = entry.path().filename().string();
        // The two records answer at once even with a delay, so only bundle downloads are slowed.
        const bool record = name == "DeployData" || name == "PatchData";
        server.Script("/patch/" + entry.path().lexically_relative(patchFolder).generic_string(),
                      {200, {}, *Read(entry.path()), record ? 0 : bundleDelayMs});
    }
}

VestaPatchData PatchFixture::FastSettings() {
    VestaPatchData settings;
    settings.patchAutoPatch = false;
    settings.downloadTimeout = 5;
    return settings;
}

std::shared_ptr<VestaPatchData> PatchFixture::PackageSettings(VestaPatchData settings) {
    if (!settings.pathConverterType) settings.pathConverterType = std::string(DefaultPathConverter::TypeName);
    auto packaged = std::make_shared<VestaPatchData>(settings);
    engine::Resources::Add<VestaPatchData>("VestaPatchData", packaged);
    return packaged;
}

void PatchFixture::PatchWith(const std::map<std::string, std::string>& assets,
                             std::map<std::string, std::vector<std::string>> dependencies) {
    BuildVersion(1, assets, std::move(dependencies));
    Serve();
    VestaPatchData settings = FastSettings();
    settings.patchAutoPatch = true;
    InitPatcher(*PackageSettings(settings));
    // ASSERT leaves only this method; a calling test or constructor carries on after the failure.
    ASSERT_TRUE(Step([] { return VestaPatcher::IsPatched(); })) << "the patch did not succeed";
}

void PatchFixture::InitPatcher(VestaPatchData settings) {
    VestaPatcher::Init(std::make_shared<VestaPatchData>(settings), server.Url("/patch/DeployData"), Channel);
}

bool PatchFixture::Step(const std::function<bool()>& done, int maxFrames) {
    return world.StepUntil(
        [&] {
            // Network and worker threads run in real time, so without this pause the frame limit
            // could be used up before they finish.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            return done();
        },
        maxFrames);
}

std::vector<int> PatchFixture::WorkerWaits() const {
    std::lock_guard lock(waitsMutex);
    return waits;
}

std::string PatchFixture::ServerPath(const std::string& bundle, int version) const {
    return "/patch/" + std::string(Channel) + "/" + Build + "/" + std::to_string(version) + "/" + bundle;
}

std::filesystem::path PatchFixture::PersistentBundle(const std::string& name) const {
    return VestaPatchUtility::GetPersistentBundlePath(name);
}

std::filesystem::path PatchFixture::PackagedFolder() const {
    return std::filesystem::path(engine::Application::streamingAssetsPath()) /
           VestaPatchConst::ASSET_BUNDLE_SUBDIRECTORY_NAME;
}

// Needs the version to be built first. Names that the version does not list are skipped without an
// error.
void PatchFixture::Package(int version, const std::vector<std::string>& bundles) {
    const auto built =
        RecordFile::Load<PatchData>(patchFolder / Channel / Build / std::to_string(version) / "PatchData");
    ASSERT_TRUE(built);
    PatchData packaged;
    packaged.Build = Build;
    packaged.Hash = "package of " + std::to_string(version);
    for (const BundleData& bundle : built->Bundles) {
        if (std::find(bundles.begin(), bundles.end(), *bundle.Name) == bundles.end()) continue;
        packaged.Bundles.push_back(bundle);
        // A bundle is read from the folder of its own version, which can be older than the
        // packaged one: a file unchanged since version 1 is still in folder 1 when version 2 is
        // packaged.
        Write(PackagedFolder() / *bundle.Name,
              *Read(patchFolder / Channel / Build / std::to_string(bundle.Version) / *bundle.Name));
    }
    Write(PackagedFolder() / "PatchData", RecordFile::ToXml(packaged));
}

std::optional<std::string> PatchFixture::Read(const std::filesystem::path& path) const {
    return engine::AtomicFile::Read(path);
}

void PatchFixture::Write(const std::filesystem::path& path, const std::string& bytes) const {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

} // namespace Orin::VestaPatch::test
