/*
 * Saves and loads records as JSON files in a temporary folder tree. Packaged resources, streaming
 * assets and the persistent folder are all redirected there. The type of the record passed in
 * picks the file name, so ShopRecord uses ShopRecord.json and a vector of int uses int[].json.
 * Streaming loads first copy the packaged file and can later live off that copy.
 */
#include "common/SaveJson.h"

#include "engine/core/Debug.h"
#include "engine/io/Application.h"
#include "engine/io/Resources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace common_SaveJsonTest {

namespace {

namespace fs = std::filesystem;

struct ShopRecord {
    int day = 0;
    std::string name;
    bool operator==(const ShopRecord&) const = default;
};
// Keys missing from the JSON take the values of a default ShopRecord instead of throwing.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ShopRecord, day, name)

void WriteText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

class SaveJsonTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep tests that run at the same time out of each
        // other's folders.
        root = fs::temp_directory_path() / ("savejson-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "persistent");
        engine::Application::SetPersistentDataPath((root / "persistent").string());
        engine::Resources::SetRoot(root / "data" / "Resources");
        ::setenv("GAME_DATA_DIR", (root / "data").c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv("GAME_DATA_DIR");
        // Drop the redirected paths before their folder is deleted, so that later tests don't look
        // there.
        engine::Resources::Reset();
        engine::Application::Reset();
        fs::remove_all(root);
    }

    fs::path root;
};

TEST_F(SaveJsonTest, ReadsARecordFromThePackagedResources) {
    WriteText(root / "data/Resources/Json/ShopRecord.json", R"({"day":12,"name":"gold"})");
    EXPECT_EQ(SaveJson::LoadData(ShopRecord{}, SaveLocateType::Resources), (ShopRecord{12, "gold"}));
    WriteText(root / "data/Resources/Json/int[].json", R"({"items":[4,5]})");
    EXPECT_EQ(SaveJson::LoadData_R(std::vector<int>{}), (std::vector<int>{4, 5}));
}

TEST_F(SaveJsonTest, MissingOrBrokenSourcesGiveTheDefault) {
    // The argument only names the type: its values 3 and "x" don't come back when nothing can be
    // loaded.
    EXPECT_EQ(SaveJson::LoadData(ShopRecord{3, "x"}, SaveLocateType::Resources), ShopRecord{});
    EXPECT_EQ(SaveJson::LoadData(ShopRecord{3, "x"}, SaveLocateType::None), ShopRecord{});
    WriteText(root / "data/Resources/Json/ShopRecord.json", R"({"day":)");
    engine::LogCapture log;
    EXPECT_EQ(SaveJson::LoadData_R(ShopRecord{}), ShopRecord{});
    // Unlike a missing source, broken JSON is reported, with one error that names the resource.
    EXPECT_EQ(log.Count(engine::LogType::Error, "Json/ShopRecord"), 1);
}

TEST_F(SaveJsonTest, StreamingLoadsGoThroughAPersistentCopy) {
    WriteText(root / "data/StreamingAssets/ShopRecord.json", R"({"day":7,"name":"gem"})");
    EXPECT_EQ(SaveJson::LoadData(ShopRecord{}, SaveLocateType::Streaming), (ShopRecord{7, "gem"}));
    EXPECT_TRUE(fs::exists(SaveJson::StreamingCopyPath("ShopRecord")));
    // Without the packaged file the last copy still serves.
    fs::remove(root / "data/StreamingAssets/ShopRecord.json");
    EXPECT_EQ(SaveJson::LoadData_S(ShopRecord{}), (ShopRecord{7, "gem"}));
    // No int[] file was ever packaged or copied, so the load ends with an empty vector.
    EXPECT_EQ(SaveJson::LoadData_S(std::vector<int>{}), std::vector<int>{});
}

TEST_F(SaveJsonTest, SavedRecordsAreWrittenIndentedToThePersistentFolder) {
    SaveJson::SaveData(ShopRecord{2, "vel"}, SaveLocateType::Resources);
    // This save must leave the persistent file alone: the text read below still holds day 2 and
    // "vel".
    SaveJson::SaveData(ShopRecord{9, "no"}, SaveLocateType::Streaming);
    std::ifstream in(SaveJson::PersistentPath("ShopRecord"));
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The line break and four spaces prove the indented form, which parsing alone would not show.
    EXPECT_NE(text.find("\n    \"day\": 2"), std::string::npos) << text;
    EXPECT_EQ(nlohmann::json::parse(text).get<ShopRecord>(), (ShopRecord{2, "vel"}));

    // SaveData_S does write to the persistent folder, and the array goes inside the items wrapper
    // that FromJson expects.
    SaveJson::SaveData_S(std::vector<int>{1, 2});
    std::ifstream array(SaveJson::PersistentPath("int[]"));
    const std::string arrayText((std::istreambuf_iterator<char>(array)), std::istreambuf_iterator<char>());
    EXPECT_EQ(JsonHelper::FromJson<int>(arrayText), (std::vector<int>{1, 2}));
}

} // namespace

} // namespace common_SaveJsonTest
