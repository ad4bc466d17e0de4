/*
 * Checks the list of squad units in the battle HUD: which slots are visible, in what order, with
 * which portraits and texts, and whether the list is open. SetUp fills the icon lists, starts a
 * campaign stage and finds the popup in it. Units then join or fall through the fake squad, and
 * SetUnits rebuilds the slots from the units that remain. One test drives single slots directly,
 * to check that their texts stay right after other writers.
 */
#include "StageFlowTest.h"

#include "battle/hud/InGameUnitInfoSlot.h"
#include "battle/hud/InGameUnitPopup.h"

namespace battle_InGameUnitPopupTest {

namespace {

using battle::test::StageFlowTest;

// Every unit has two slots at the same index: Row reads the short list entry with the DPS, Card
// the detailed one with level and skill.
class InGameUnitPopupTest : public StageFlowTest {
protected:
    void SetUp() override {
        // The icons are numbered by position, so a test can tell exactly which one a slot chose.
        // They are loaded before Begin, so they are ready when the popup comes up.
        SpriteZip& zip = SpriteZip::Instance();
        for (int hero = 0; hero < 12; ++hero)
            zip.unitHeroIcons.push_back(engine::Sprite::Create("HeroIcon_" + std::to_string(hero), {64, 64}));
        for (int unit = 0; unit < 15; ++unit)
            zip.unitNormalIcons.push_back(engine::Sprite::Create("NormalIcon_" + std::to_string(unit), {64, 64}));
        for (int tier = 0; tier < 24; ++tier)
            zip.tierBg.push_back(engine::Sprite::Create("TierBg_" + std::to_string(tier), {64, 64}));
        Begin(StageType::CampaignStage);
        popup = engine::FindObjectOfType<InGameUnitPopup>();
        ASSERT_NE(popup, nullptr);
    }
    InGameUnitInfoSlot& Row(int i) const { return *popup->slots[static_cast<std::size_t>(i)]; }
    InGameUnitInfoSlot& Card(int i) const { return *popup->ingameSlots[static_cast<std::size_t>(i)]; }
    static const std::string& TextOf(const InGameUnitInfoSlot& slot, int index) {
        return slot.textBoxes[static_cast<std::size_t>(index)].textBoxes->text;
    }

    InGameUnitPopup* popup = nullptr;
};

// Units join in the order 120.7, 300, 50, 80 and must appear as 300, 120, 80, 50, with the
// fraction of the DPS cut off. The unit the stage started with falls before the first SetUnits, so
// exactly four slots may be visible.
TEST_F(InGameUnitPopupTest, TheListShowsOneRowPerUnitByDpsAndShrinksWhenOneFalls) {
    Player* first = UnitManager::Instance().players.front().get();
    Player* hero = squad->Join(120.7f, 3);
    // Tier, level and skill are chosen to differ between the units, so that a slot filled from the
    // wrong unit is noticed. The shown level is the sum of level and addLevel: 5 + 1 = 6.
    hero->myTier = 2;
    hero->level = 5;
    hero->addLevel = 1;
    hero->addSkillLevel = 2;
    Player* normal = squad->Join(300.0f, 1004);
    normal->myTier = 1;
    squad->Join(50.0f, 1000);
    Player* quiet = squad->Join(80.0f, 0);
    squad->Fall(*first);
    popup->SetUnits();
    for (int i = 0; i < InGameUnitPopup::SlotCount; ++i) {
        EXPECT_EQ(Row(i).gameObject()->activeSelf(), i < 4) << i;
        EXPECT_EQ(Card(i).gameObject()->activeSelf(), i < 4) << i;
    }
    EXPECT_EQ(TextOf(Row(0), 0), "DPS 300");
    // The popup's portraits hold the 15 normal units first and the heroes after them. Kind 1004
    // therefore gives 1004 - 1000 = 4, and hero 3 gives 15 + 3 = 18. The cards take theirs from
    // the separate icon lists, without that offset.
    EXPECT_EQ(Row(0).images[0]->sprite, popup->pics[4]) << "a normal unit 1004 has portrait 4";
    EXPECT_EQ(Row(0).images[1]->sprite, popup->bgs[1]);
    EXPECT_EQ(Card(0).images[0]->sprite, SpriteZip::Instance().unitNormalIcons[4]);
    // Normal units use the second half of the 24 tier backgrounds: tier 1 gives 12 + 1 = 13.
    EXPECT_EQ(Card(0).images[2]->sprite, SpriteZip::Instance().tierBg[13]);
    EXPECT_EQ(TextOf(Card(0), 1), "") << "a normal unit shows no skill level";
    EXPECT_FALSE(Card(0).uiObjs[0]->gameObject()->activeSelf());

    EXPECT_EQ(TextOf(Row(1), 0), "DPS 120");
    EXPECT_EQ(Row(1).images[0]->sprite, popup->pics[18]) << "hero 3 has portrait 3 + 15";
    EXPECT_EQ(TextOf(Card(1), 0), "<size=\"12>LV.</size>6");
    EXPECT_EQ(TextOf(Card(1), 1), "<size=\"12>Skill LV.</size><br>4");
    EXPECT_TRUE(Card(1).uiObjs[0]->gameObject()->activeSelf());
    EXPECT_EQ(TextOf(Row(2), 0), "DPS 80");
    EXPECT_EQ(TextOf(Card(2), 1), "") << "a hero at skill level 0 shows none";

    // With three units left, the third slot must take over the unit with 50 DPS, and the fourth,
    // filled a moment ago, must be hidden again.
    squad->Fall(*quiet);
    popup->SetUnits();
    EXPECT_TRUE(Row(2).gameObject()->activeSelf());
    EXPECT_FALSE(Row(3).gameObject()->activeSelf());
    EXPECT_EQ(TextOf(Row(2), 0), "DPS 50");
}

// A slot writes its level texts into the boxes' own storage, which holds whatever was written last:
// a longer or shorter level, the skill text of a hero or none, a DPS text, or a text that something
// else wrote (a language refresh clears a screen's texts). Each must give way to exactly the text of
// the level shown.
TEST_F(InGameUnitPopupTest, ASlotTextFollowsItsValueAndIsWrittenAgainAfterAnotherWriter) {
    // Level and NormalLevel write the same numbers for a hero and for a normal unit; the other
    // three stand for writers that put something else into the same boxes.
    enum class Do { Level, NormalLevel, Dps, WriteOver, Clear };
    // Value is the level or the DPS. The defaults let the steps that need no number be written
    // with the action alone.
    struct Step {
        Do what;
        int value = 0;
        int skill = 0;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        const char* level;
        const char* skill;
    };
    constexpr const char* Lv6 = "<size=\"12>LV.</size>6";
    constexpr const char* Lv7 = "<size=\"12>LV.</size>7";
    constexpr const char* Skill4 = "<size=\"12>Skill LV.</size><br>4";
    constexpr const char* Lv120 = "<size=\"12>LV.</size>120";
    // Each case ends with a level being shown, and only the texts after that last step are
    // compared. The cases that repeat the same numbers matter most: a slot that skipped writing
    // because its values had not changed would keep the foreign text.
    const Case cases[] = {
        {"the same level twice", {{Do::Level, 6, 4}, {Do::Level, 6, 4}}, Lv6, Skill4},
        {"a new level", {{Do::Level, 6, 4}, {Do::Level, 7, 4}}, Lv7, Skill4},
        {"a level of three digits", {{Do::Level, 6, 4}, {Do::Level, 120, 4}}, Lv120, Skill4},
        {"one digit after three", {{Do::Level, 120, 4}, {Do::Level, 6, 4}}, Lv6, Skill4},
        {"skill level 0 after skill level 4", {{Do::Level, 6, 4}, {Do::Level, 6, 0}}, Lv6, ""},
        {"a normal unit after a hero of the same levels", {{Do::Level, 6, 4}, {Do::NormalLevel, 6, 4}}, Lv6, ""},
        {"a hero after a normal unit of the same levels", {{Do::NormalLevel, 6, 4}, {Do::Level, 6, 4}}, Lv6, Skill4},
        {"written over, then the same level", {{Do::Level, 6, 4}, {Do::WriteOver}, {Do::Level, 6, 4}}, Lv6, Skill4},
        {"cleared by a refresh, then the same level", {{Do::Level, 6, 4}, {Do::Clear}, {Do::Level, 6, 4}}, Lv6, Skill4},
        {"a DPS text, then the same level", {{Do::Level, 6, 4}, {Do::Dps, 6}, {Do::Level, 6, 4}}, Lv6, Skill4},
    };
    const auto sprite = engine::Sprite::Create("Unit", {64, 64});
    for (const Case& c : cases) {
        // A fresh slot of the list for each case, so that no case starts from another's last write.
        InGameUnitInfoSlot& slot = *engine::Instantiate(&Card(0), popup->transform());
        for (const Step& step : c.steps) {
            switch (step.what) {
            case Do::Level:
            case Do::NormalLevel:
                // The unit type goes in before the level, because it decides whether SetLv shows
                // the skill text: the same level 6 and skill 4 give a skill text for a hero and an
                // empty one for a normal unit.
                slot.SetUnitInfo(sprite, sprite, sprite, step.what == Do::Level ? UnitType::Hero : UnitType::Normal);
                slot.SetLv(step.value, step.skill);
                break;
            case Do::Dps:
                // This overload puts the given text into the first box, where the level would
                // stand, so the following level has to replace it.
                slot.SetUnitInfo(sprite, sprite, "DPS " + std::to_string(step.value));
                break;
            case Do::WriteOver:
                for (SimpleUI::TextBoxes& record : slot.textBoxes)
                    record.textBoxes->text = "something else";
                break;
            case Do::Clear:
                for (SimpleUI::TextBoxes& record : slot.textBoxes)
                    record.SetLanguage({});
                break;
            }
        }
        EXPECT_EQ(TextOf(slot, 0), c.level) << c.name;
        EXPECT_EQ(TextOf(slot, 1), c.skill) << c.name;
    }
}

// Whether the list is open is kept in GameStatic, outside the popup, so a choice made in one
// battle must hold in the next.
TEST_F(InGameUnitPopupTest, TheMemberToggleOpensAndClosesTheListAcrossBattles) {
    engine::Toggle* toggle = popup->toggles[0].get();
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(popup->uiObjs[0]->gameObject()->activeSelf());
    finger.Click("MemberTgls");
    EXPECT_FALSE(GameStatic::isOpenUnitSlot);
    EXPECT_FALSE(popup->uiObjs[0]->gameObject()->activeSelf());
    // A new battle brings its own popup. It is looked up again, and the toggle pointer taken above
    // belongs to the earlier one and is not used any more.
    Begin(StageType::CampaignStage);
    popup = engine::FindObjectOfType<InGameUnitPopup>(true);
    EXPECT_FALSE(popup->toggles[0]->isOn());
    // The check mark is an object of its own and has to follow the toggle from the start, without
    // a click.
    EXPECT_FALSE(popup->toggles[0]->transform()->Find("Background/Checkmark/checkpic")->gameObject()->activeSelf());
    EXPECT_FALSE(popup->uiObjs[0]->gameObject()->activeSelf());
}

} // namespace

} // namespace battle_InGameUnitPopupTest
