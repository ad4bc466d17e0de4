/*
 * Turns a reward into the texts, pictures and state names of a gacha card, driven by one table row
 * per reward type. StartState works out the grade, 1 or 2, and hands it back with the starting
 * state; Fill takes a grade, fills the shop's elements and returns the result state. The caller
 * should give Fill the grade that StartState gave for the same reward, or the two states will not
 * match. A type without a table row gets the bare prefix from StartState and an empty string from
 * Fill, which then draws nothing.
 */
#include "popups/shop/GachaCard.h"

#include "common/SpriteZip.h"
#include "common/UserData.h"
#include "engine/core/TextFormat.h"
#include "popups/shop/ShowPicture.h"
#include "ui/ScreenElements.h"

#include <algorithm>
#include <array>
#include <memory>

namespace {

using E = ScreenElements;
using WORDNAME = GlobalData::WORDNAME;
using SpritePtr = std::shared_ptr<engine::Sprite>;

// Pictures of SpriteZip::etcImgaes and tierBg the card shows.
constexpr int PieceFrame = 2;
// Also the position of tier 0's backdrop, as the backdrops start at 12.
constexpr int PieceTier = 12;
// tierBg holds the frames by tier, then the backdrops by tier from this position.
constexpr int TierBackdrops = 12;
// Nine pieces are still grade 1, ten are grade 2.
constexpr int BetterPieces = 10;

// What one reward type shows on the card. Sprites that come from a kind or a count are looked up
// within their lists.
enum class Count { Plain, PiecesAtGradeOne, None };
enum class Illustration { None, Hero, Normal };
enum class Icon { Reward, HeroPortraitAtGradeTwo };
// TierOfCount reads the reward's count as a tier, not as an amount; units and equipment use it.
enum class Frame { PieceFrame, TierOfCount };
enum class Backdrop { None, PieceTier, TierOfCount };

// The table fills this struct by position, so a field that is added or moved needs the same change
// in each row.
struct Row {
    RewardType type;
    // The grade is 2 from this count on; 0: never.
    int betterFrom;
    WORDNAME table;
    // Gives the word key to look up in `table`. It is a plain function pointer, so the lambdas
    // cannot capture anything.
    std::string (*name)(int kind);
    Count count;
    Illustration illustration;
    Icon icon;
    Frame frame;
    Backdrop backdrop;
    // The result states at grades 1 and 2.
    const char* result1;
    // Types whose betterFrom is 0 stay at grade 1 and repeat result1 here.
    const char* result2;
};

// The threshold is compared with the count, which is a tier for the last two rows: a unit of tier
// 1 ends in "result21" and one of tier 2 in "result22", while equipment reaches "result12" from
// tier 1.
constexpr std::array<Row, 6> Rows{{
    {RewardType::Money, 0, WORDNAME::GoodsName, [](int kind) -> std::string { return kind == 0 ? "Gold" : "Vel"; },
     Count::Plain, Illustration::None, Icon::Reward, Frame::PieceFrame, Backdrop::None, "result11", "result11"},
    {RewardType::Scroll, 0, WORDNAME::GoodsName,
     [](int kind) -> std::string { return kind == 0 ? "NormalScroll" : "HeroScroll"; }, Count::Plain,
     Illustration::None, Icon::Reward, Frame::PieceFrame, Backdrop::None, "result11", "result11"},
    {RewardType::Tiket, 0, WORDNAME::GoodsName, [](int kind) { return engine::Format("Ticket{0}", kind); },
     Count::Plain, Illustration::None, Icon::Reward, Frame::PieceFrame, Backdrop::None, "result11", "result11"},
    {RewardType::Piece, BetterPieces, WORDNAME::HeroName, [](int kind) { return engine::Format("Hero_{0}", kind); },
     Count::PiecesAtGradeOne, Illustration::Hero, Icon::HeroPortraitAtGradeTwo, Frame::PieceFrame, Backdrop::PieceTier,
     "result41", "result32"},
    {RewardType::Unit, 2, WORDNAME::NormalUnitName, [](int kind) { return engine::Format("Normal_{0}", kind); },
     Count::None, Illustration::Normal, Icon::Reward, Frame::TierOfCount, Backdrop::TierOfCount, "result21",
     "result22"},
    {RewardType::Equipment, 1, WORDNAME::EquipmentName, [](int kind) { return engine::Format("Equip_{0}", kind); },
     Count::None, Illustration::None, Icon::Reward, Frame::TierOfCount, Backdrop::TierOfCount, "result11", "result12"},
}};

// Null for a type that is not in the table, which callers must test. The pointer stays valid, as
// the table is constant.
const Row* RowOf(RewardType type) {
    const auto row = std::find_if(Rows.begin(), Rows.end(), [type](const Row& r) { return r.type == type; });
    return row == Rows.end() ? nullptr : &*row;
}

// The tier picture `offset` + tier; none for a tier beyond the frames.
SpritePtr TierPicture(int offset, int tier) {
    // Tier 3 is position 3 as a frame and 15 as a backdrop. Without the upper limit, tier 12 would
    // fetch the first backdrop as a frame.
    if (tier < 0 || tier >= TierBackdrops) return nullptr;
    return E::SpriteAt(SpriteZip::Instance().tierBg, offset + tier);
}

} // namespace

int GachaCard::Grade(const RewardInfo& reward) {
    const Row* row = RowOf(reward.rewardType);
    // The test for betterFrom above 0 is needed, since otherwise a threshold of 0 would put any
    // count from 0 up at grade 2.
    return row && row->betterFrom > 0 && reward.rewardCount >= row->betterFrom ? 2 : 1;
}

std::string GachaCard::StartState(std::string_view prefix, const RewardInfo& reward, int& grade) {
    grade = Grade(reward);
    std::string state(prefix);
    // With the prefix "start", ten pieces give "start2". The grade is set to 1 even for a type
    // without a row, though no digit is added.
    if (RowOf(reward.rewardType)) state += std::to_string(grade);
    return state;
}

std::string GachaCard::Fill(const SimpleUI& shop, const RewardInfo& reward, int grade) {
    const Row* row = RowOf(reward.rewardType);
    if (!row) return {};
    const SpriteZip& zip = SpriteZip::Instance();
    const int kind = ShownKind(reward);
    const int count = reward.rewardCount;
    const GlobalData& words = GlobalData::Instance();

    E::SetText(shop, NameText, words.GetWord(row->table, row->name(kind)));
    // Stays empty for units, equipment and pieces at grade 2, and is still written, so the text of
    // an earlier card does not remain.
    std::string countText;
    if (row->count == Count::Plain) {
        countText = std::to_string(count);
    } else if (row->count == Count::PiecesAtGradeOne && grade == 1) {
        countText = engine::Format("{0}  {1}", count, words.GetWord(WORDNAME::WordUI, "Piece"));
    }
    E::SetText(shop, CountText, std::move(countText));

    // Null unless the row asks for an illustration; both illustration images get the same sprite.
    SpritePtr illustration;
    if (row->illustration == Illustration::Hero) illustration = E::SpriteAt(zip.unitHeroIllust, kind);
    if (row->illustration == Illustration::Normal) illustration = E::SpriteAt(zip.unitNormalIllust, kind);
    ShowPicture(shop, IllustImage, illustration);
    ShowPicture(shop, BackIllustImage, illustration);

    // Only pieces at grade 2 swap the reward image for the hero's portrait, so nine pieces keep
    // the reward image.
    const bool portrait = row->icon == Icon::HeroPortraitAtGradeTwo && grade == 2;
    ShowPicture(shop, IconImage,
                portrait ? E::SpriteAt(zip.unitHeroIcons, kind)
                         : UserData::Instance().GetRewardImage(reward.rewardType, kind, -1));
    ShowPicture(shop, FrameImage,
                row->frame == Frame::PieceFrame ? E::SpriteAt(zip.etcImgaes, PieceFrame) : TierPicture(0, count));
    // A unit of tier 2 gets frame 2 above and backdrop 12 + 2 = 14 here; money, scrolls and
    // tickets pass null.
    SpritePtr backdrop;
    if (row->backdrop == Backdrop::PieceTier) backdrop = E::SpriteAt(zip.tierBg, PieceTier);
    if (row->backdrop == Backdrop::TierOfCount) backdrop = TierPicture(TierBackdrops, count);
    ShowPicture(shop, TierImage, backdrop);
    return grade == 2 ? row->result2 : row->result1;
}
