/*
 * Drives LogFile with real files in a fresh folder. An entry given to Debug reaches the file just
 * while a LogFile object lives, so the tests keep that object in an inner block and look at the
 * outcome after the block has ended. The fixture switches Debug's echo off for the length of a
 * test and on again afterwards.
 */
#include "TempFolder.h"

#include "engine/core/Debug.h"
#include "engine/io/LogFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace engine_io_LogFileTest {

using namespace engine;

namespace {

std::string Text(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

class LogFileTest : public ::testing::Test {
protected:
    LogFileTest() { Debug::SetEcho(false); }
    ~LogFileTest() override { Debug::SetEcho(true); }
    TempFolder folder;
};

TEST_F(LogFileTest, WritesEveryEntryWithItsTimeAndTypeWhileAlive) {
    // Nothing has created the "logs" folder, so the LogFile has to make the missing parent itself.
    const std::filesystem::path path = folder.path / "logs" / "game.log";
    {
        LogFile log(path);
        Debug::Log("started");
        Debug::LogWarning("slow frame");
    }
    Debug::Log("after the file closed");
    const std::string text = Text(path);
    EXPECT_NE(text.find("Z [Log] started\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Z [Warning] slow frame\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("after"), std::string::npos) << text;
    // Index 4 is the place after a four-digit year, as in "2026-".
    EXPECT_EQ(text.substr(4, 1), "-") << "each line starts with its date";
}

TEST_F(LogFileTest, RotatesAtTheLimitKeepingTheNewestFiles) {
    const std::filesystem::path path = folder.path / "game.log";
    {
        // The message texts alone come to 810 characters (ten of 40 and ten of 41), more than
        // three files of 200 bytes can hold, so the oldest entries must be dropped.
        LogFile log(path, 200, 2);
        for (int i = 0; i < 20; ++i)
            Debug::Log("entry " + std::to_string(i) + " with some words to fill the line");
    }
    ASSERT_TRUE(std::filesystem::exists(path));
    ASSERT_TRUE(std::filesystem::exists(folder.path / "game.log.1"));
    ASSERT_TRUE(std::filesystem::exists(folder.path / "game.log.2"));
    EXPECT_FALSE(std::filesystem::exists(folder.path / "game.log.3"));
    for (const char* name : {"game.log", "game.log.1", "game.log.2"})
        EXPECT_LE(std::filesystem::file_size(folder.path / name), 200u) << name;
    EXPECT_NE(Text(path).find("entry 19 "), std::string::npos);
    EXPECT_EQ(Text(path).find("entry 0 "), std::string::npos);
}

TEST_F(LogFileTest, ContinuesAnExistingFile) {
    const std::filesystem::path path = folder.path / "game.log";
    std::ofstream(path) << "earlier run\n";
    {
        LogFile log(path);
        Debug::LogError("this run");
    }
    const std::string text = Text(path);
    // A search by rfind from position 0 can match at the very start alone, so the old text must
    // still lead the file.
    EXPECT_EQ(text.rfind("earlier run\n", 0), 0u) << text;
    EXPECT_NE(text.find("[Error] this run"), std::string::npos) << text;
}

TEST_F(LogFileTest, AFileThatCannotBeWrittenLeavesTheLogWorking) {
    // A plain file stands where the parent folder should be, so the log file cannot be created.
    // The constructor must still return normally.
    std::ofstream(folder.path / "blocked") << "a file, not a folder";
    LogCapture capture;
    {
        LogFile log(folder.path / "blocked" / "game.log");
        Debug::Log("still logged");
    }
    EXPECT_TRUE(capture.Contains("still logged"));
}

} // namespace

} // namespace engine_io_LogFileTest
