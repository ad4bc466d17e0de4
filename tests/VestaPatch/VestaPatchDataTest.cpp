/*
 * Checks that settings loaded from the resources folder take the values the JSON names and keep
 * the defaults for the others, first with a file written by the test and then with the shipped
 * one.
 */
#include "VestaPatch/VestaPatchData.h"
#include "VestaPatch/DefaultPathConverter.h"
#include "engine/core/Debug.h"
#include "engine/io/Resources.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <fstream>

namespace VestaPatch_VestaPatchDataTest {

using namespace Orin::VestaPatch;

TEST(VestaPatchData, LoadsThePackagedSettingsKeepingDefaultsForMissingKeys) {
    engine::test::TestWorld world;
    // The root points at the world's own folder, so the first Load finds no file and the second
    // finds the one written in between.
    engine::Resources::SetRoot(world.persistentPath());
    engine::LogCapture log;
    EXPECT_FALSE(VestaPatchData::Load()) << "no settings asset";
    EXPECT_TRUE(log.Entries().empty()) << "and no message";

    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // Load reads it.
    std::ofstream(world.persistentPath() / "VestaPatchData.json")
        << R"({"patchRetryCount": 5, "bundleBytesOffset": 64, "pathConverterType": "DefaultPathConverter",
              "downloadTimeout": 12.5})";
    auto data = VestaPatchData::Load();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->patchRetryCount, 5);
    EXPECT_EQ(data->bundleBytesOffset, 64u);
    EXPECT_EQ(data->pathConverterType, "DefaultPathConverter");
    EXPECT_FLOAT_EQ(data->downloadTimeout, 12.5f);
    // The JSON names four keys; the values from here on are defaults, and loading does not mark
    // the record dirty.
    EXPECT_TRUE(data->applyEditorMode);
    EXPECT_TRUE(data->patchAutoPatch);
    EXPECT_EQ(data->patchRetryInterval, 1);
    EXPECT_EQ(data->poolMaxCache, 5);
    EXPECT_TRUE(data->poolEnableAutoRelease);
    EXPECT_FLOAT_EQ(data->poolAutoReleaseDuration, 30);
    EXPECT_FALSE(data->dirty);
}

TEST(VestaPatchData, TheShippedSettingsNameTheDefaultPathConverter) {
    engine::test::TestWorld world;
    auto data = VestaPatchData::Load();
    ASSERT_TRUE(data) << "data/Resources/VestaPatchData.json";
    EXPECT_EQ(data->pathConverterType, std::string(DefaultPathConverter::TypeName));
    EXPECT_TRUE(data->patchAutoPatch);
    EXPECT_EQ(data->bundleBytesOffset, 0u) << "the bundle builder writes bundles from their file's start";
}

} // namespace VestaPatch_VestaPatchDataTest
