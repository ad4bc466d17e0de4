/*
 * Answers process-wide questions about folders, version, platform and language, and passes on
 * requests to open URLs or quit. The settable facts sit in one AppState behind one mutex, and
 * getters return copies made under the lock. Data folders and the locale also depend on
 * environment variables, which are read anew on each call.
 */
#include "engine/io/Application.h"

#include "engine/core/Engine.h"

#include <cstdlib>
#include <mutex>
#include <system_error>

namespace engine {
namespace {

// The build's version and build number (the project's version in CMakeLists.txt); a build without
// them carries no version.
#ifdef GAME_VERSION
const std::optional<std::string> BuildVersion{GAME_VERSION};
#else
const std::optional<std::string> BuildVersion;
#endif
#ifdef GAME_BUILD_NUMBER
constexpr int BuildNumber = GAME_BUILD_NUMBER;
#else
// platformVersionCode gives -1 until a code is set when the build defines no number.
constexpr int BuildNumber = -1;
#endif

// The initializers here are also the values Reset goes back to.
struct AppFacts {
    std::string persistentOverride;
    std::string identifier = "squad-game";
    std::optional<std::string> version = BuildVersion;
    int versionCode = BuildNumber;
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    std::optional<SystemLanguage> language;
    std::vector<std::string> openedURLs;
    std::function<void(const std::string&)> urlOpener;
    bool runInBackground = false;
};

struct AppState {
    std::mutex mutex;
    AppFacts facts;
};

// Built on the first call, which C++ makes thread-safe for a local static.
AppState& TheState() {
    static AppState state;
    return state;
}

// An unset variable and an empty one look the same, so callers' fallbacks cover both.
std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::string LocaleName() { return Env("LANG"); }

// "C.UTF-8" matches through the "C." prefix; "ca_ES" does not.
bool IsInvariantLocale(const std::string& locale) {
    return locale.empty() || locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0;
}

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

} // namespace

// The first non-empty choice wins: the path set by SetPersistentDataPath, GAME_PERSISTENT_DIR,
// XDG_DATA_HOME plus the identifier, then HOME. With HOME=/home/u and the default identifier the
// result is /home/u/.local/share/squad-game. The first two are used as they are, without the
// identifier.
std::string Application::persistentDataPath() {
    std::string path;
    std::string id;
    {
        // Locked only for the copies, so folder creation and logging run without holding the
        // mutex.
        std::lock_guard lock(TheState().mutex);
        path = TheState().facts.persistentOverride;
        id = TheState().facts.identifier;
    }
    if (path.empty()) path = Env("GAME_PERSISTENT_DIR");
    if (path.empty()) {
        std::string xdg = Env("XDG_DATA_HOME");
        path = !xdg.empty() ? xdg + "/" + id : Env("HOME") + "/.local/share/" + id;
    }
    std::error_code error;
    // Creates missing parents too, and an existing folder is no error. On failure the path is
    // still returned, after logging.
    std::filesystem::create_directories(path, error);
    if (error) Debug::LogError("Could not create the persistent folder " + path + ": " + error.message());
    return path;
}

void Application::SetPersistentDataPath(std::string path) {
    std::lock_guard lock(TheState().mutex);
    TheState().facts.persistentOverride = std::move(path);
}

std::string Application::dataPath() {
    std::string dir = Env("GAME_DATA_DIR");
    return dir.empty() ? std::string(GAME_SOURCE_DATA_DIR) : dir;
}

std::string Application::streamingAssetsPath() { return dataPath() + "/StreamingAssets"; }

// Maps a URL to a path without checking that the file exists. A jar URL ending in
// "!/assets/maps/a.txt" becomes maps/a.txt under streamingAssetsPath(); other schemes give none.
std::optional<std::filesystem::path> Application::LocalFileForUrl(std::string_view url) {
    constexpr std::string_view jarPrefix = "jar:file://";
    constexpr std::string_view assetsMark = "!/assets/";
    constexpr std::string_view filePrefix = "file://";
    if (StartsWith(url, jarPrefix)) {
        auto mark = url.find(assetsMark);
        if (mark == std::string_view::npos) return std::nullopt;
        // Normalized before the test, so "maps/../a.txt" passes as "a.txt" while
        // "maps/../../a.txt" becomes "../a.txt" and is refused. The empty check must come first,
        // as an empty path has no first part to read.
        std::filesystem::path name = std::filesystem::path(url.substr(mark + assetsMark.size())).lexically_normal();
        if (name.empty() || name.is_absolute() || *name.begin() == "..") return std::nullopt;
        return std::filesystem::path(streamingAssetsPath()) / name;
    }
    if (StartsWith(url, filePrefix)) return std::filesystem::path(url.substr(filePrefix.size()));
    return std::nullopt;
}

std::string Application::identifier() {
    std::lock_guard lock(TheState().mutex);
    return TheState().facts.identifier;
}

void Application::SetIdentifier(std::string id) {
    std::lock_guard lock(TheState().mutex);
    TheState().facts.identifier = std::move(id);
}

std::optional<std::string> Application::version() {
    std::lock_guard lock(TheState().mutex);
    return TheState().facts.version;
}

void Application::SetVersion(std::optional<std::string> text) {
    std::lock_guard lock(TheState().mutex);
    TheState().facts.version = std::move(text);
}

int Application::platformVersionCode() {
    std::lock_guard lock(TheState().mutex);
    return TheState().facts.versionCode;
}

void Application::SetPlatformVersionCode(int code) {
    std::lock_guard lock(TheState().mutex);
    TheState().facts.versionCode = code;
}

RuntimePlatform Application::platform() {
    std::lock_guard lock(TheState().mutex);
    return TheState().facts.platform;
}

void Application::SetPlatform(RuntimePlatform value) {
    std::lock_guard lock(TheState().mutex);
    TheState().facts.platform = value;
}

// A language set by SetSystemLanguage wins; otherwise LANG decides.
SystemLanguage Application::systemLanguage() {
    {
        std::lock_guard lock(TheState().mutex);
        if (TheState().facts.language) return *TheState().facts.language;
    }
    return SystemLanguageFromLocale(LocaleName());
}

void Application::SetSystemLanguage(SystemLanguage language) {
    std::lock_guard lock(TheState().mutex);
    TheState().facts.language = language;
}

// Cuts the locale at the first separator: "de_DE.UTF-8" gives "de", and "en" stays whole. An
// empty, C or POSIX locale gives "iv". SetSystemLanguage has no effect here.
std::string Application::cultureTwoLetterCode() {
    std::string locale = LocaleName();
    if (IsInvariantLocale(locale)) return "iv";
    return locale.substr(0, locale.find_first_of("_.@-"));
}

// The URL is recorded even when no opener is set.
void Application::OpenURL(const std::string& url) {
    std::function<void(const std::string&)> opener;
    {
        std::lock_guard lock(TheState().mutex);
        TheState().facts.openedURLs.push_back(url);
        opener = TheState().facts.urlOpener;
    }
    // Called on a copy after unlocking, so an opener may use Application itself; std::mutex cannot
    // be locked twice by one thread.
    if (opener) opener(url);
}

std::vector<std::string> Application::openedURLs() {
    std::lock_guard lock(TheState().mutex);
    return TheState().facts.openedURLs;
}

void Application::SetUrlOpener(std::function<void(const std::string&)> opener) {
    std::lock_guard lock(TheState().mutex);
    TheState().facts.urlOpener = std::move(opener);
}

// Does nothing when there is no current engine.
void Application::Quit() {
    if (Engine* engine = Engine::CurrentOrNull()) engine->Quit();
}

bool Application::runInBackground() {
    std::lock_guard lock(TheState().mutex);
    return TheState().facts.runInBackground;
}

void Application::SetRunInBackground(bool value) {
    std::lock_guard lock(TheState().mutex);
    TheState().facts.runInBackground = value;
}

// Also drops the recorded URLs, the URL opener and the persistent path override.
void Application::Reset() {
    std::lock_guard lock(TheState().mutex);
    TheState().facts = AppFacts{};
}

} // namespace engine
