/*
 * Sets rewards on a single slot in the open lobby and compares what it draws with a table of
 * expected sprites, words and marks. The table names its pictures by list and position, and they
 * are looked up in the sprite singleton at the moment of comparison. Because the slot is reused
 * from one reward to the next, anything left over from an earlier reward shows up as a failure.
 * Further tests press the slot for its tooltip, measure its texts in every language and switch the
 * language while a reward is on show.
 */
#include "ShopTest.h"

#include "engine/core/Rect.h"

#include <optional>

namespace popups_shop_RewardSlotTest {

namespace {

using engine::test::UiDriver;
using WORDNAME = GlobalData::WORDNAME;

// A picture of the sprite lookup: a list and a position in it; none for a list of null.
struct Pic {
    // A pointer to member names the list without needing the singleton, which lets None be a
    // compile-time constant.
    const SpriteZip::Sprites SpriteZip::*list = nullptr;
    int index = 0;

    // Shared pointers compare by address, so a match means the very same sprite object and not one
    // that merely looks alike.
    std::shared_ptr<engine::Sprite> Get() const {
        if (!list) return nullptr;
        const SpriteZip::Sprites& sprites = SpriteZip::Instance().*list;
        return sprites.at(static_cast<std::size_t>(index));
    }
};
// Expected for an image that shows nothing; its null matches the null that Drawn returns.
constexpr Pic None{};

class RewardSlotTest : public shop::test::ShopTest {
protected:
    RewardSlotTest() {
        OpenLobby();
        Settle();
        // The slot goes under a layer of the lobby, so the lobby must be open before the layer can
        // be found.
        slotObject = PlaceRewardSlot(engine::GameObject::Find("DialogLayer")->transform(), {0.0f, 0.0f});
        world.Step();
    }

    RewardSlot& slot() const { return *slotObject->GetComponent<RewardSlot>(); }
    std::string Text(int index) const { return slot().textBoxes.at(static_cast<std::size_t>(index)).textBoxes->text; }
    // A picture of the slot as drawn: none when the image shows nothing.
    std::shared_ptr<engine::Sprite> Drawn(int index) const {
        const engine::Image& image = *slot().images.at(static_cast<std::size_t>(index));
        // A disabled image can still hold a sprite, so reading the sprite alone could report a
        // picture that is not on the screen.
        return image.enabled() ? image.sprite : nullptr;
    }
    // Reads the object's own flag, whatever the state of its parents.
    bool Shown(int object) const { return slot().uiObjs.at(static_cast<std::size_t>(object))->gameObject()->activeSelf(); }

    engine::GameObject* slotObject = nullptr;
};

TEST_F(RewardSlotTest, EveryRewardTypeDrawsItsIconFrameCountNameAndMarks) {
    struct Case {
        const char* what;
        RewardInfo reward;
        // Whether the player owns hero 3.
        bool ownsHero;
        // Icon and frame are compared through Get, so a default Pic means that the image must be
        // disabled or without a sprite.
        Pic icon;
        Pic frame;
        std::string count;
        // The name's table and key; no key: no name.
        WORDNAME table;
        // With a null name the table beside it is ignored and the slot's name must be empty.
        const char* name;
        bool highlight;
        bool marks;
    };
    // Builds a random reward, kind -1, whose draw has already happened: the drawn kind is in
    // rewardRandKind, and the slot is expected to show that kind's picture and name.
    const auto random = [](RewardType type, int count, int drawn) {
        RewardInfo reward(type, -1, count);
        reward.rewardRandKind = drawn;
        return reward;
    };
    // The frame shared by money, scrolls and tickets; pieces have their own below, while units and
    // equipment take theirs from the tier frames.
    const Pic goods{&SpriteZip::etcImgaes, 3};
    const Pic pieceFrame{&SpriteZip::etcImgaes, 2};
    // The third number of a reward is a count for money, scrolls, tickets and pieces, but the tier
    // for units and equipment, which therefore show no count. The highlight begins at tier 2 for
    // units and at tier 1 for equipment. Ten pieces of a hero not owned show the hero's icon with
    // both unlock marks and no count, while an owned hero shows the piece and "10". A unit of tier
    // 40 has no frame to show, so its frame image must be empty while icon, name and highlight
    // remain.
    const Case cases[] = {
        {"gold", {RewardType::Money, 0, 500}, false, {&SpriteZip::moneys, 0}, goods, "500", WORDNAME::GoodsName,
         "Gold", false, false},
        {"gems", {RewardType::Money, 1, 50}, false, {&SpriteZip::moneys, 1}, goods, "50", WORDNAME::GoodsName, "Vel",
         false, false},
        {"energy is named as gems", {RewardType::Money, 2, 5}, false, {&SpriteZip::moneys, 2}, goods, "5",
         WORDNAME::GoodsName, "Vel", false, false},
        {"normal scrolls", {RewardType::Scroll, 0, 3}, false, {&SpriteZip::scrolls, 0}, goods, "3",
         WORDNAME::GoodsName, "NormalScroll", false, false},
        {"hero scrolls", {RewardType::Scroll, 1, 2}, false, {&SpriteZip::scrolls, 1}, goods, "2", WORDNAME::GoodsName,
         "HeroScroll", false, false},
        {"a ticket", {RewardType::Tiket, 2, 1}, false, {&SpriteZip::tikets, 2}, goods, "1", WORDNAME::GoodsName,
         "Ticket2", false, false},
        {"a few pieces", {RewardType::Piece, 3, 5}, false, {&SpriteZip::pieces, 3}, pieceFrame, "5",
         WORDNAME::HeroName, "Hero_3", false, false},
        {"ten pieces of a hero not owned", {RewardType::Piece, 3, 10}, false, {&SpriteZip::unitHeroIcons, 3},
         pieceFrame, "", WORDNAME::HeroName, "Hero_3", false, true},
        {"ten pieces of an owned hero", {RewardType::Piece, 3, 10}, true, {&SpriteZip::pieces, 3}, pieceFrame, "10",
         WORDNAME::HeroName, "Hero_3", false, false},
        {"ten random pieces", {RewardType::Piece, -1, 10}, false, {&SpriteZip::randImage, 1}, pieceFrame, "",
         WORDNAME::HeroName, nullptr, false, false},
        {"ten random pieces once drawn", random(RewardType::Piece, 10, 4), false, {&SpriteZip::pieces, 4},
         pieceFrame, "", WORDNAME::HeroName, "Hero_4", false, false},
        {"ten pieces of kind 12", {RewardType::Piece, 12, 10}, false, {&SpriteZip::randImage, 1}, pieceFrame, "",
         WORDNAME::HeroName, nullptr, false, false},
        {"ten pieces of kind 12 once drawn", [] {
             // The helper above fixes the kind at -1, so this reward is built by hand. Kind 12
             // shows the random picture until a draw is recorded; with 5 drawn, the piece and the
             // name of hero 5 take its place.
             RewardInfo reward(RewardType::Piece, 12, 10);
             reward.rewardRandKind = 5;
             return reward;
         }(),
         false, {&SpriteZip::pieces, 5}, pieceFrame, "", WORDNAME::HeroName, "Hero_5", false, false},
        {"a few pieces of a kind beyond the heroes", {RewardType::Piece, 40, 3}, false, {&SpriteZip::randImage, 1},
         pieceFrame, "3", WORDNAME::HeroName, nullptr, false, false},
        {"a unit of tier 1", {RewardType::Unit, 2, 1}, false, {&SpriteZip::unitNormalIcons, 2},
         {&SpriteZip::tierBg, 1}, "", WORDNAME::NormalUnitName, "Normal_2", false, false},
        {"a unit of tier 2", {RewardType::Unit, 2, 2}, false, {&SpriteZip::unitNormalIcons, 2},
         {&SpriteZip::tierBg, 2}, "", WORDNAME::NormalUnitName, "Normal_2", true, false},
        {"a random unit", {RewardType::Unit, -1, 1}, false, {&SpriteZip::randImage, 2}, {&SpriteZip::tierBg, 1}, "",
         WORDNAME::NormalUnitName, nullptr, false, false},
        {"a unit drawn", random(RewardType::Unit, 3, 9), false, {&SpriteZip::unitNormalIcons, 9},
         {&SpriteZip::tierBg, 3}, "", WORDNAME::NormalUnitName, "Normal_9", true, false},
        {"a unit of a tier beyond the frames", {RewardType::Unit, 2, 40}, false, {&SpriteZip::unitNormalIcons, 2},
         None, "", WORDNAME::NormalUnitName, "Normal_2", true, false},
        {"equipment of tier 0", {RewardType::Equipment, 4, 0}, false, {&SpriteZip::equipments, 4},
         {&SpriteZip::tierBg, 0}, "", WORDNAME::EquipmentName, "Equip_4", false, false},
        {"equipment of tier 1", {RewardType::Equipment, 4, 1}, false, {&SpriteZip::equipments, 4},
         {&SpriteZip::tierBg, 1}, "", WORDNAME::EquipmentName, "Equip_4", true, false},
        {"experience", {RewardType::ETC, 1, 220}, false, {&SpriteZip::etcImgaes, 1}, {&SpriteZip::tierBg, 0}, "220",
         WORDNAME::GoodsName, "Exp", false, false},
        {"an ETC reward of kind -1", {RewardType::ETC, -1, 220}, false, {&SpriteZip::etcImgaes, 1}, None, "",
         WORDNAME::GoodsName, nullptr, false, false},
        {"a type beyond the table", {RewardType::End, 0, 7}, false, None, None, "", WORDNAME::GoodsName, nullptr,
         false, false},
    };
    // One slot draws every case in turn, as a reused list slot does.
    for (const Case& c : cases) {
        // Ownership decides between the hero's icon and the piece, so it is set before the reward.
        // It is set for every case, including those it does not matter to, so that no case
        // inherits it from the one before.
        data().heroList[3]->isOwn = c.ownsHero;
        slot().SetReward(c.reward);
        // Must hold before the next line reads through it; a failure here ends the test and leaves
        // the remaining cases unchecked.
        ASSERT_TRUE(slot().ThisRewardInfo()) << c.what;
        EXPECT_EQ(slot().ThisRewardInfo()->rewardType, c.reward.rewardType) << c.what;
        EXPECT_EQ(Drawn(RewardSlot::IconImage), c.icon.Get()) << c.what;
        EXPECT_EQ(Drawn(RewardSlot::FrameImage), c.frame.Get()) << c.what;
        EXPECT_EQ(Text(RewardSlot::CountText), c.count) << c.what;
        // The expected name is looked up through the word tables, so the check does not depend on
        // the wording of any one language.
        EXPECT_EQ(Text(RewardSlot::NameText), c.name ? Word(c.table, c.name) : "") << c.what;
        EXPECT_EQ(Shown(RewardSlot::TierHighlight), c.highlight) << c.what;
        // The two marks are expected to appear and vanish together.
        EXPECT_EQ(Shown(RewardSlot::UnlockMark), c.marks) << c.what;
        EXPECT_EQ(Shown(RewardSlot::UnlockMark2), c.marks) << c.what;
    }
}

TEST_F(RewardSlotTest, APressOpensTheTooltipWithTheRewardOnlyOnceTheSlotHasOne) {
    IconExplainPopup& tooltip = *IconExplainPopup::instance;
    const engine::GameObject& press = *slot().btns.at(0)->gameObject();
    // The same spot is pressed before and after the slot gets its reward, so the reward is what
    // makes the difference.
    finger.Click(UiDriver::ScreenPoint(press));
    world.Step();
    EXPECT_FALSE(tooltip.popupActive()) << "no reward yet";

    slot().SetReward(RewardInfo(RewardType::Equipment, 6, 2));
    finger.Click(UiDriver::ScreenPoint(press));
    world.Step();
    EXPECT_TRUE(tooltip.popupActive());
    // Kind 6 of the reward set above leads to the key "Equip_6", which shows that the tooltip
    // received this slot's reward.
    EXPECT_EQ(TextOf(tooltip, 0)->text, Word(WORDNAME::EquipmentName, "Equip_6"));
}

TEST_F(RewardSlotTest, EveryNameAndCountFitsTheSlotInEveryLanguage) {
    // Long counts such as 999999 gold test the width of the count text, and the loops below add
    // the names of each kind.
    std::vector<RewardInfo> rewards{{RewardType::Money, 0, 999999}, {RewardType::Money, 1, 99999},
                                    {RewardType::Scroll, 0, 9999},  {RewardType::Scroll, 1, 9999},
                                    {RewardType::ETC, 1, 99999}};
    for (int kind = 0; kind < 4; ++kind)
        rewards.emplace_back(RewardType::Tiket, kind, 99);
    for (int kind = 0; kind < 12; ++kind)
        rewards.emplace_back(RewardType::Piece, kind, 999);
    for (int kind = 0; kind < 15; ++kind) {
        // The 5 is a tier here and not a count, so for units and equipment the name is the text
        // that could be too long.
        rewards.emplace_back(RewardType::Unit, kind, 5);
        rewards.emplace_back(RewardType::Equipment, kind, 5);
    }
    for (int language = 0; language < GlobalData::LanguageCount; ++language) {
        GlobalData::Instance().ChangeLangue(static_cast<GlobalData::LanguegeType>(language));
        for (const RewardInfo& reward : rewards) {
            // Set again after the language change, so the texts measured below belong to the
            // language named in the message.
            slot().SetReward(reward);
            for (int index : {RewardSlot::CountText, RewardSlot::NameText}) {
                const engine::Text& text = *slot().textBoxes[static_cast<std::size_t>(index)].textBoxes;
                const engine::Rect box = text.rectTransform()->rect();
                // The text is broken into lines at the box's width. The width check finds a line
                // that is still too wide after that, and the height check below finds a text that
                // needs too many lines.
                for (const engine::TextLine& line : text.Lines(box.width))
                    EXPECT_LE(line.width, box.width) << language << ": \"" << text.text << "\"";
                EXPECT_LE(text.preferredHeight(), box.height) << language << ": \"" << text.text << "\"";
            }
        }
    }
}

TEST_F(RewardSlotTest, TheNameFollowsTheLanguage) {
    // Set once before the loop and not again inside it, so the slot itself has to redraw its name
    // when the language changes.
    slot().SetReward(RewardInfo(RewardType::Piece, 7, 3));
    for (const auto language : {GlobalData::LanguegeType::kr, GlobalData::LanguegeType::jp,
                                GlobalData::LanguegeType::en}) {
        GlobalData::Instance().ChangeLangue(language);
        EXPECT_EQ(Text(RewardSlot::NameText), Word(WORDNAME::HeroName, "Hero_7"));
    }
    // The loop ended in English, so the switch to Korean below is a real change, and it must not
    // put a name on a reward whose kind is still undrawn.
    slot().SetReward(RewardInfo(RewardType::Piece, -1, 10));
    GlobalData::Instance().ChangeLangue(GlobalData::LanguegeType::kr);
    EXPECT_EQ(Text(RewardSlot::NameText), "") << "a random piece has no name in any language";
}

} // namespace

} // namespace popups_shop_RewardSlotTest
