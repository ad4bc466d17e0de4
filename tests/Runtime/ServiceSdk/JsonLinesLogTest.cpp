/*
 * Writes JSON lines to small size-limited logs and reads the files back to check rotation,
 * starting over and the report of an unwritable path. Each test has a TestWorld, whose persistent
 * folder holds its files. The limits are so low that a few writes fill a file.
 */
#include "Runtime/ServiceSdk/JsonLinesLog.h"

#include "engine/core/Debug.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <fstream>

namespace Runtime_ServiceSdk_JsonLinesLogTest {

using KesUtil::ServiceSdk::JsonLinesLog;

namespace {

// Parsing throws on a broken line, so a line split between two files would fail the test.
std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        lines.push_back(nlohmann::json::parse(line));
    return lines;
}

} // namespace

TEST(JsonLinesLogTest, AFullFileIsRotatedAndTheOldestDropped) {
    engine::test::TestWorld world;
    // Each line takes over 50 bytes, so a file of 200 holds three at most and thirty writes rotate
    // many times.
    JsonLinesLog log(world.persistentPath() / "logs" / "service.jsonl", 200, 2);
    for (int i = 0; i < 30; ++i)
        ASSERT_TRUE(log.Write({{"type", "event"}, {"index", i}, {"pad", "xxxxxxxxxxxxxxxxxxxx"}}));

    EXPECT_TRUE(std::filesystem::exists(log.RotatedFile(2)));
    EXPECT_FALSE(std::filesystem::exists(log.RotatedFile(3)));
    // The files kept hold the latest lines without a gap, oldest file first.
    std::vector<int> indexes;
    // The higher the number, the older the file. Reading 2, 1 and then the current file gives
    // writing order, which the check for consecutive indexes relies on.
    for (const auto& file : {log.RotatedFile(2), log.RotatedFile(1), log.File()}) {
        EXPECT_LE(std::filesystem::file_size(file), 200u) << file;
        for (const auto& line : ReadLines(file))
            indexes.push_back(line["index"].get<int>());
    }
    ASSERT_FALSE(indexes.empty());
    EXPECT_EQ(indexes.back(), 29);
    for (std::size_t i = 1; i < indexes.size(); ++i)
        EXPECT_EQ(indexes[i], indexes[i - 1] + 1);

    // A new log over the same file goes on after what is there.
    JsonLinesLog reopened(log.File(), 200, 2);
    reopened.Write({{"index", 30}});
    EXPECT_EQ(ReadLines(log.File()).back()["index"], 30);
}

TEST(JsonLinesLogTest, WithoutKeptFilesAFullFileStartsOver) {
    engine::test::TestWorld world;
    // A line takes about 40 bytes, so two do not fit in 60 and each write replaces the one before.
    JsonLinesLog log(world.persistentPath() / "service.jsonl", 60, 0);
    for (int i = 0; i < 5; ++i)
        log.Write({{"index", i}, {"pad", "yyyyyyyyyyyyyyyyyyyy"}});
    EXPECT_EQ(ReadLines(log.File()).size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(log.RotatedFile(1)));
}

TEST(JsonLinesLogTest, AFileThatCannotBeWrittenIsReportedOnce) {
    engine::test::TestWorld world;
    // A plain file takes the place of the log's folder, so the folder cannot be made.
    std::ofstream(world.persistentPath() / "plain") << "a file, not a folder";
    JsonLinesLog log(world.persistentPath() / "plain" / "service.jsonl", 1000, 1);
    engine::Debug::SetEcho(false);
    engine::LogCapture capture;
    EXPECT_FALSE(log.Write({{"a", 1}}));
    EXPECT_FALSE(log.Write({{"a", 2}}));
    engine::Debug::SetEcho(true);
    // Both writes return false, but only the first logs the error.
    EXPECT_EQ(capture.Count(engine::LogType::Error, "[ServiceSdk] cannot open " + log.File().string()), 1);
}

} // namespace Runtime_ServiceSdk_JsonLinesLogTest
