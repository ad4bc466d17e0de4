#pragma once

#include "engine/core/Debug.h"
#include "engine/io/RuntimePlatform.h"
#include "engine/io/SystemLanguage.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Facts about the running application and its folders. Setters exist for the program's start-up
// (identifier, version) and for tests; Reset restores every default.
class Application {
public:
    // The app's writable folder, created on first use: the override set by SetPersistentDataPath,
    // else $GAME_PERSISTENT_DIR, else $XDG_DATA_HOME/<identifier>, else ~/.local/share/<identifier>.
    static std::string persistentDataPath();
    static void SetPersistentDataPath(std::string path);

    // The shipped data folder: $GAME_DATA_DIR when set (installed builds), else the source tree's data/.
    static std::string dataPath();
    static std::string streamingAssetsPath();
    // The local file a URL names: "jar:file://<anything>!/assets/NAME" is NAME inside the
    // streaming assets, "file://PATH" is PATH. None for other URLs, and for a jar name that
    // climbs out of the streaming assets.
    static std::optional<std::filesystem::path> LocalFileForUrl(std::string_view url);

    static std::string identifier();
    static void SetIdentifier(std::string id);
    // The app's version text: the build's ("1.0.0") unless set; absent when the build carries none.
    static std::optional<std::string> version();
    static void SetVersion(std::optional<std::string> text);
    // The package's version code: the build number unless set; -1 when the build carries none.
    static int platformVersionCode();
    static void SetPlatformVersionCode(int code);
    static RuntimePlatform platform();
    static void SetPlatform(RuntimePlatform value);

    // The device language and the two-letter culture code, from $LANG unless a test set them.
    // The culture code is "iv" (the invariant culture) for "C", "POSIX" or no LANG.
    static SystemLanguage systemLanguage();
    static void SetSystemLanguage(SystemLanguage language);
    static std::string cultureTwoLetterCode();

    // Links the app asked to open, in order. A backend may also pass them to the desktop.
    static void OpenURL(const std::string& url);
    static std::vector<std::string> openedURLs();
    static void SetUrlOpener(std::function<void(const std::string&)> opener);

    // Asks the current engine to finish its frame and then run the quit sequence.
    static void Quit();

    static bool runInBackground();
    static void SetRunInBackground(bool value);

    // Application.onLogMessage: every log entry, synchronously on the logging thread.
    static int AddLogMessageListener(Debug::Listener listener) { return Debug::Subscribe(std::move(listener)); }
    static void RemoveLogMessageListener(int id) { Debug::Unsubscribe(id); }

    static void Reset();
};

} // namespace engine
