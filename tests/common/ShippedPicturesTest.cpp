// The shipped picture set: every picture a sprite table lists or a screen's code spells out exists, is
// a PNG with an alpha channel at least as fine as its layout size, the lists hold pictures at least as
// large as the screens draw them, and no two heroes, units, creatures or items share a picture.
#include "common/SpriteTable.h"
#include "engine/core/Debug.h"
#include "engine/io/Application.h"
#include "engine/io/Resources.h"
#include "login/IntroManager.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>

namespace common_ShippedPicturesTest {

namespace {

namespace fs = std::filesystem;

fs::path ResourcesFolder() {
    return fs::path(engine::Application::dataPath()) / "Resources";
}

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The PNG colour types with an alpha channel: grey and alpha (4), colour and alpha (6).
bool HasAlpha(const std::string& png) {
    return png.size() > 25 && (png[25] == 4 || png[25] == 6);
}

// The smallest side, in pixels, of a list's pictures: illustrations and cards 256, icons 128.
int SmallestSide(std::string_view list) {
    static const std::set<std::string_view> large{"HeroIllust",        "NormalIllust", "HeroCardIlluset",
                                                  "NormalCardIlluset", "HeroEmotion",  "HeroEvent"};
    return large.contains(list) ? 256 : 128;
}

// The lists whose every entry is a different hero, unit, creature or item.
bool Distinct(std::string_view list) {
    static const std::set<std::string_view> lists{"HeroIllust",  "HeroIcon",  "NormalIllust",    "NormalIcon",
                                                  "Equipment",   "Piece",     "HeroCardIlluset", "NormalCardIlluset",
                                                  "HeroEmotion", "HeroEvent", "BossIcon",        "EnemyIcon"};
    return lists.contains(list);
}

class ShippedPicturesTest : public ::testing::Test {
protected:
    engine::test::TestWorld world;
};

TEST_F(ShippedPicturesTest, EverySpriteListHoldsLargeEnoughPicturesWithAlphaAndNoTwinsAmongItsCharacters) {
    engine::LogCapture log;
    for (const IntroManager::SpriteSlot& slot : IntroManager::SpriteSlots) {
        SCOPED_TRACE("SpriteTables/" + std::string(slot.table));
        const auto table = SpriteTable::Load("SpriteTables/" + std::string(slot.table));
        ASSERT_TRUE(table);
        ASSERT_FALSE(table->sprties.empty());
        std::map<std::string, std::string> seen; // file bytes -> the picture that has them
        for (const auto& sprite : table->sprties) {
            ASSERT_TRUE(sprite) << "a listed picture is missing";
            SCOPED_TRACE(sprite->path);
            EXPECT_GE(std::min(sprite->size.x, sprite->size.y), static_cast<float>(SmallestSide(slot.table)));
            const std::string png = ReadFile(sprite->path);
            EXPECT_TRUE(HasAlpha(png));
            if (!Distinct(slot.table)) continue;
            const auto [twin, fresh] = seen.emplace(png, sprite->name);
            EXPECT_TRUE(fresh) << "the same picture as " << twin->second;
        }
    }
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

TEST_F(ShippedPicturesTest, EveryPictureFileHasAlphaAndIsAtLeastAsFineAsItsLayoutSize) {
    int pictures = 0;
    for (const auto& entry : fs::recursive_directory_iterator(ResourcesFolder() / "Sprites")) {
        if (entry.path().extension() != ".png") continue;
        ++pictures;
        const fs::path relative = fs::relative(entry.path(), ResourcesFolder()).replace_extension();
        SCOPED_TRACE(relative.string());
        EXPECT_TRUE(HasAlpha(ReadFile(entry.path())));
        const auto sprite = engine::Resources::Load<engine::Sprite>(relative.string());
        ASSERT_TRUE(sprite);
        EXPECT_GE(sprite->pixelsPerUnit, 100.0f) << "drawn coarser than the screens lay it out";
    }
    EXPECT_GT(pictures, 0);
}

// The picture paths the screens' builders and scripts spell out in full (a path made from a prefix
// and a number is covered by the folder-wide check above and the screens' picture tests).
TEST_F(ShippedPicturesTest, EveryPicturePathTheScreensSpellOutExists) {
    const fs::path source = fs::path(GAME_SOURCE_DATA_DIR).parent_path();
    const std::regex literal(R"re("(Sprites/[A-Za-z]+/[A-Za-z0-9_]*[A-Za-z0-9])")re");
    int paths = 0;
    for (const char* folder : {"scenes", "src"}) {
        for (const auto& entry : fs::recursive_directory_iterator(source / folder)) {
            if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
            const std::string text = ReadFile(entry.path());
            for (auto match = std::sregex_iterator(text.begin(), text.end(), literal); match != std::sregex_iterator();
                 ++match) {
                const std::string path = (*match)[1];
                ++paths;
                EXPECT_TRUE(fs::is_regular_file(ResourcesFolder() / (path + ".png")))
                    << path << " (named in " << fs::relative(entry.path(), source).string() << ")";
            }
        }
    }
    EXPECT_GT(paths, 0);
}

} // namespace

} // namespace common_ShippedPicturesTest
