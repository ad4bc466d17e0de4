#include "common/SpriteTable.h"
#include "common/SpriteZip.h"
#include "engine/core/Debug.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace common_SpriteTableTest {

namespace {

struct ListCase {
    const char* name;
    std::size_t count;
    // The width the screens lay the pictures out at (canvas units, 100 to a world unit): the story art
    // at its own size, every other picture 64 units wide, however finely it is drawn.
    float width = 64.0f;
};

// The shipped sprite lists, in the order of the intro's sprite slots, with the positions screens address.
constexpr ListCase ShippedLists[] = {
    {"HeroIllust", 12},
    {"HeroIcon", 12},
    {"NormalIllust", 15},
    {"NormalIcon", 15},
    {"Equipment", 15},
    {"Money", 4},
    {"Scroll", 2},
    {"Tiket", 4},
    {"Piece", 12},
    {"TierBg", 24},
    {"RandImage", 7},
    {"HeroCardIlluset", 12},
    {"NormalCardIlluset", 15},
    {"HeroEmotion", 216},
    {"HeroEvent", 24, 400.0f},
    {"ETCImage", 15},
    {"BossIcon", 10},
    {"EnemyIcon", 34},
};

TEST(SpriteTableTest, EveryShippedListLoadsWithItsPictures) {
    engine::test::TestWorld world;
    engine::LogCapture log;
    for (const ListCase& list : ShippedLists) {
        auto table = SpriteTable::Load(std::string("SpriteTables/") + list.name);
        ASSERT_TRUE(table) << list.name;
        ASSERT_EQ(table->sprties.size(), list.count) << list.name;
        for (const auto& sprite : table->sprties) {
            ASSERT_TRUE(sprite) << list.name;
            EXPECT_FLOAT_EQ(sprite->worldSize().x * 100.0f, list.width) << list.name;
        }
    }
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

TEST(SpriteTableTest, MissingListIsLoggedAndLoadsAsNull) {
    engine::test::TestWorld world;
    engine::LogCapture log;
    EXPECT_FALSE(SpriteTable::Load("SpriteTables/Nothing"));
    EXPECT_TRUE(log.Contains("missing list"));
}

TEST(SpriteTableTest, SpriteZipSharesTheListsItIsGiven) {
    SpriteZip::Instance().Clear();
    SpriteZip& zip = SpriteZip::Instance();
    EXPECT_TRUE(zip.unitHeroEffIllust.empty());
    auto icon = engine::Sprite::Create("HeroIcon_0", {64, 64});
    zip.unitHeroIcons = {icon};
    EXPECT_EQ(zip.unitHeroIcons[0], icon);
}

} // namespace

} // namespace common_SpriteTableTest
