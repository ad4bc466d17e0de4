/*
 * Checks which sprite GetRewardImage picks for a reward type, a kind and an already drawn kind.
 * The fixture fills the SpriteZip singleton with numbered sprites, so a sprite's name tells both
 * its list and its index. A fixed random source makes the one drawn picture predictable.
 */
#include "PlayerStateFixture.h"

#include "common/SpriteZip.h"
#include "engine/core/IRandomSource.h"
#include "engine/core/Random.h"

namespace common_RewardImageTest {

namespace {

class RewardImageTest : public PlayerStateFixture {
protected:
    RewardImageTest() {
        // Fill appends, so sprites left from before would shift every index.
        SpriteZip::Instance().Clear();
        SpriteZip& zip = SpriteZip::Instance();
        Fill(zip.moneys, "money", 3);
        Fill(zip.scrolls, "scroll", 2);
        Fill(zip.tikets, "tiket", 4);
        Fill(zip.pieces, "piece", 12);
        Fill(zip.unitNormalIcons, "unit", 15);
        Fill(zip.equipments, "equipment", 15);
        Fill(zip.randImage, "rand", 4);
    }
    ~RewardImageTest() override { SpriteZip::Instance().Clear(); }

    static void Fill(SpriteZip::Sprites& sprites, const std::string& name, int count) {
        for (int i = 0; i < count; ++i)
            sprites.push_back(engine::Sprite::Create(name + std::to_string(i), engine::Vector2(1.0f, 1.0f)));
    }
    // A missing sprite becomes "none", so that the table can also expect no picture.
    static std::string Name(const std::shared_ptr<engine::Sprite>& sprite) { return sprite ? sprite->name : "none"; }
};

class FixedDraw : public engine::IRandomSource {
public:
    float Value() override { return 0.0f; }
    float Range(float a, float) override { return a; }
    // The upper bound is exclusive, so this gives the highest index: for three money sprites, 2.
    int Range(int, int b) override { return b - 1; }
};

TEST_F(RewardImageTest, PicturesByTypeKindAndDrawnKind) {
    struct Case {
        RewardType type;
        int kind;
        int randKind;
        std::string picture;
    };
    const std::vector<Case> cases{
        {RewardType::Money, 1, -1, "money1"},         {RewardType::Money, 1, 2, "money2"},
        {RewardType::Money, -1, -1, "money2"},        {RewardType::Scroll, 0, -1, "scroll0"},
        {RewardType::Tiket, -1, 0, "tiket0"},         {RewardType::Piece, 4, -1, "piece4"},
        {RewardType::Piece, 4, 7, "piece7"},          {RewardType::Piece, -1, -1, "rand1"},
        {RewardType::Piece, 12, -1, "rand1"},         {RewardType::Piece, -1, 3, "piece3"},
        {RewardType::Unit, 9, -1, "unit9"},           {RewardType::Unit, -1, -1, "rand2"},
        {RewardType::Unit, -1, 14, "unit14"},         {RewardType::Equipment, -1, -1, "rand3"},
        {RewardType::Equipment, 5, -1, "equipment5"}, {RewardType::ETC, 0, -1, "none"},
        {RewardType::Money, 7, -1, "none"},
    };
    engine::Random::SetSource(std::make_unique<FixedDraw>());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + "/" + std::to_string(c.kind) + "/" +
                     std::to_string(c.randKind));
        EXPECT_EQ(Name(data().GetRewardImage(c.type, c.kind, c.randKind)), c.picture);
    }
    // The fixture doesn't restore the source, so the test has to.
    engine::Random::ResetSource();
}

} // namespace

} // namespace common_RewardImageTest
