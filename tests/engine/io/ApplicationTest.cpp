/*
 * Checks the facts Application reports about its surroundings: folders, local files behind URLs,
 * language, version and opened links. The folder and language tests change environment variables
 * through ScopedEnv, which puts the old values back at the end of each case. Application keeps its
 * state between calls, so tests that change it use Reset to keep their settings away from others.
 */
#include "TempFolder.h"

#include "engine/io/Application.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>

namespace engine_io_ApplicationTest {

using namespace engine;

namespace {

// Sets an environment variable for the length of a test.
class ScopedEnv {
public:
    // A null value removes the variable, which is how a case tests the unset state. The old value
    // is copied into a string because the pointer from getenv may not survive setenv.
    ScopedEnv(const char* name, const char* value) : name(name) {
        if (const char* old = std::getenv(name)) previous = old;
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    // A variable that did not exist before is removed again, not left behind as an empty one.
    ~ScopedEnv() {
        if (previous) {
            ::setenv(name, previous->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }

private:
    // Only the pointer is kept, so the name must outlive this object. The tests pass string
    // literals.
    const char* name;
    std::optional<std::string> previous;
};

} // namespace

TEST(Application, PersistentFolderFollowsTheEnvironment) {
    TempFolder folder;
    Application::Reset();
    Application::SetIdentifier("com.test.app");
    std::string home = folder.path.string();
    struct Case {
        std::optional<std::string> persistent;
        std::optional<std::string> xdg;
        std::string expected;
    };
    // The order of preference, lowest first: the home folder, then XDG_DATA_HOME, then
    // GAME_PERSISTENT_DIR. The first two get the identifier appended, while the last is used
    // exactly as given.
    const Case cases[] = {
        {std::nullopt, std::nullopt, home + "/.local/share/com.test.app"},
        {std::nullopt, home + "/xdg", home + "/xdg/com.test.app"},
        {home + "/own", home + "/xdg", home + "/own"},
    };
    ScopedEnv homeEnv("HOME", home.c_str());
    for (const Case& c : cases) {
        // Both variables change on each pass without a Reset in between, so the path has to follow
        // the current environment and not a remembered one.
        ScopedEnv p("GAME_PERSISTENT_DIR", c.persistent ? c.persistent->c_str() : nullptr);
        ScopedEnv x("XDG_DATA_HOME", c.xdg ? c.xdg->c_str() : nullptr);
        EXPECT_EQ(Application::persistentDataPath(), c.expected);
        // Nothing in the test creates these folders, so asking for the path must have done it.
        EXPECT_TRUE(std::filesystem::is_directory(c.expected));
    }
    Application::Reset();
}

TEST(Application, StreamingAssetUrlsMapIntoTheDataFolder) {
    std::string streaming = Application::streamingAssetsPath();
    struct Case {
        std::string url;
        std::optional<std::string> file;
    };
    const Case cases[] = {
        {"jar:file:///data/app/base.apk!/assets/Data/x.json", streaming + "/Data/x.json"},
        {"file:///tmp/a.txt", std::string("/tmp/a.txt")},
        {"jar:file:///base.apk!/assets/../../etc/passwd", std::nullopt},
        {"jar:file:///base.apk", std::nullopt},
        {"https://example.com/a", std::nullopt},
    };
    for (const Case& c : cases) {
        auto file = Application::LocalFileForUrl(c.url);
        // Stops on a mismatch, so the expected value below is only read when there is one.
        ASSERT_EQ(file.has_value(), c.file.has_value()) << c.url;
        if (file) {
            EXPECT_EQ(file->string(), *c.file) << c.url;
        }
    }
}

TEST(Application, LanguageAndCultureComeFromLang) {
    struct Case {
        const char* lang;
        SystemLanguage language;
        const char* culture;
    };
    // For Chinese the region decides between the two scripts, but the culture code is zh for both.
    // The encoding suffix is optional, as id_ID shows. The C locale and an unset variable both
    // give Unknown with the code iv.
    const Case cases[] = {
        {"ko_KR.UTF-8", SystemLanguage::Korean, "ko"},
        {"ja_JP.UTF-8", SystemLanguage::Japanese, "ja"},
        {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional, "zh"},
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified, "zh"},
        {"id_ID", SystemLanguage::Indonesian, "id"},
        {"en_US.UTF-8", SystemLanguage::English, "en"},
        {"C.UTF-8", SystemLanguage::Unknown, "iv"},
        {nullptr, SystemLanguage::Unknown, "iv"},
    };
    Application::Reset();
    for (const Case& c : cases) {
        ScopedEnv lang("LANG", c.lang);
        EXPECT_EQ(Application::systemLanguage(), c.language) << (c.lang ? c.lang : "unset");
        EXPECT_EQ(Application::cultureTwoLetterCode(), c.culture) << (c.lang ? c.lang : "unset");
    }
    EXPECT_EQ(SystemLanguageName(SystemLanguage::English), "English");
}

TEST(Application, FactsHaveTheirDefaultsAndOpenUrlIsRecorded) {
    Application::Reset();
    // The build's version and build number, from the project's version.
    ASSERT_TRUE(Application::version().has_value());
    // The whole text must match: 1.2.3 passes, while 1.2 or 1.2.3-beta does not.
    EXPECT_TRUE(std::regex_match(*Application::version(), std::regex(R"(\d+\.\d+\.\d+)"))) << *Application::version();
    EXPECT_GE(Application::platformVersionCode(), 1);
    // Replaces the build's own values to show that a missing version is reported as none, not as
    // an empty string.
    Application::SetVersion(std::nullopt);
    Application::SetPlatformVersionCode(-1);
    EXPECT_FALSE(Application::version().has_value()) << "a platform that tells none";
    EXPECT_EQ(Application::platform(), RuntimePlatform::LinuxPlayer);
    Application::OpenURL("market://details?id=x");
    Application::OpenURL("https://example.com");
    EXPECT_EQ(Application::openedURLs(), (std::vector<std::string>{"market://details?id=x", "https://example.com"}));
    // Clears the recorded links and also drops the version values set above, so later tests start
    // from the defaults.
    Application::Reset();
    EXPECT_TRUE(Application::openedURLs().empty());
}

} // namespace engine_io_ApplicationTest
