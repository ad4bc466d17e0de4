/*
 * Tests how squad buff counts turn into values, HUD texts and icons, effects on squad members and
 * the strength of shots. The fixture hangs an image and a text for each buff slot under the buff
 * system; the tests then send signed changes through BuffValue and read back the getters, the
 * slots and the members' effect objects. Slot 0 is speed, 1 is range and 2 is damage throughout.
 * Changes add up within a test, so the order of the calls matters.
 */
#include "AttackTest.h"

#include "battle/attack/BuffSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace battle_attack_BuffSystemTest {

namespace {

using attack::test::AttackTest;

// The squad buffs with their HUD icons and texts.
class BuffSystemTest : public AttackTest {
protected:
    BuffSystemTest() {
        for (int i = 0; i < BuffSystem::BuffCount; ++i) {
            engine::GameObject* icon = engine::GameObject::CreateRect("Buff" + std::to_string(i), buffs->transform());
            buffs->buffs[i] = icon->AddComponent<engine::Image>();
            buffs->buffTexts[i] =
                engine::GameObject::CreateRect("Text", icon->transform())->AddComponent<engine::Text>();
            // Icons start hidden, so an icon found shown later was turned on by a buff change.
            icon->SetActive(false);
        }
    }
    bool IconShown(int slot) const { return buffs->buffs[slot]->gameObject()->activeSelf(); }
    const std::string& Text(int slot) const { return buffs->buffTexts[slot]->text; }
    // Which of the member's effects of the speed, range and damage buffs show, as "SRD" with "-" for a hidden one.
    static std::string Effects(const Player& member) {
        std::string shown;
        for (int num = 1; num <= 3; ++num)
            shown += member.buffEffects[num - 1]->activeSelf() ? "SRD"[num - 1] : '-';
        return shown;
    }
};

TEST_F(BuffSystemTest, ACountTurnsIntoASaturatingValueAndItsText) {
    // The rows share one buff system and run in order, each adding d to the count its type has so
    // far. The damage values fit 300 - 50000 / (250 + count): a count of 1 gives 100.8, shown as
    // 101%, the next 249 bring it to 250 and 200, and -250 returns it to 0 and 100.
    const struct Case {
        AttackType type;
        float d;
        float value;
        const char* text;
        bool shown;
    } cases[]{
        {AttackType::DamageBuff, 1.0f, -50000.0f / 251.0f + 300.0f, "Damage\n101%", true},
        {AttackType::DamageBuff, 249.0f, 200.0f, "Damage\n200%", true},
        {AttackType::DamageBuff, -250.0f, 100.0f, "Damage\n100%", false},
        {AttackType::SpeedBuff, 300.0f, 80.0f, "Speed\n120%", true},
        {AttackType::SpeedBuff, -300.0f, 100.0f, "Speed\n100%", false},
        {AttackType::RangeBuff, 100.0f, 130.0f, "Range\n130%", true},
        {AttackType::RangeBuff, -100.0f, 1.0f, "Range\n1%", false},
        // Counts are whole numbers; halves go to the even neighbour.
        {AttackType::DamageBuff, 0.5f, 100.0f, "Damage\n100%", false},
        {AttackType::DamageBuff, 1.5f, -50000.0f / 252.0f + 300.0f, "Damage\n102%", true},
    };
    for (const Case& c : cases) {
        buffs->BuffValue(c.type, c.d);
        const int slot = c.type == AttackType::SpeedBuff ? 0 : c.type == AttackType::RangeBuff ? 1 : 2;
        const float value = slot == 0 ? buffs->BuffSpeed() : slot == 1 ? buffs->BuffRange() : buffs->BuffDamage();
        // Value and text are compared separately because they can differ: a speed count of 300
        // gives the value 80 while its text reads 120%.
        EXPECT_NEAR(value, c.value, 1e-3f) << c.text;
        EXPECT_EQ(Text(slot), c.text);
        EXPECT_EQ(IconShown(slot), c.shown) << c.text;
    }
    // The last two damage rows start from a count of 0: adding 0.5 rounds back to 0, and adding
    // 1.5 then rounds to 2.
    EXPECT_FLOAT_EQ(buffs->damageNum, 2.0f);
    EXPECT_FLOAT_EQ(buffs->speedNum, 0.0f);
}

TEST_F(BuffSystemTest, TheLastBuffChangedShowsFirst) {
    buffs->BuffValue(AttackType::SpeedBuff, 5.0f);
    buffs->BuffValue(AttackType::RangeBuff, 5.0f);
    EXPECT_EQ(buffs->buffs[1]->transform()->GetSiblingIndex(), 0);
    buffs->BuffValue(AttackType::SpeedBuff, 1.0f);
    EXPECT_EQ(buffs->buffs[0]->transform()->GetSiblingIndex(), 0);
}

TEST_F(BuffSystemTest, EverySquadMemberShowsTheEffectOfABuffInForce) {
    Player* first = Member();
    Player* second = Member();
    buffs->BuffValue(AttackType::RangeBuff, 10.0f);
    EXPECT_EQ(Effects(*first), "-R-");
    buffs->BuffValue(AttackType::RangeBuff, -10.0f);
    buffs->BuffValue(AttackType::DamageBuff, 3.0f);
    for (const Player* member : {first, second})
        EXPECT_EQ(Effects(*member), "--D");
    // A unit about to join is not in the squad list yet; it takes the buffs in force when it joins.
    Player* joining = Member();
    UnitManager::Instance().players.pop_back();
    buffs->BuffValue(AttackType::SpeedBuff, 2.0f);
    EXPECT_EQ(Effects(*joining), "---");
    buffs->SetBuffEffect(*joining);
    EXPECT_EQ(Effects(*joining), "S-D") << "speed and damage are in force, range is not";
}

TEST_F(BuffSystemTest, OtherTypesChangeNothing) {
    Player* member = Member();
    buffs->BuffValue(AttackType::Straight, 50.0f);
    buffs->BuffValue(static_cast<AttackType>(77), 50.0f);
    EXPECT_FLOAT_EQ(buffs->BuffDamage(), 100.0f);
    EXPECT_FLOAT_EQ(buffs->BuffSpeed(), 100.0f);
    // Without a buff range rests at 1, not 100, because it is added to the range stat and not used
    // as a percentage.
    EXPECT_FLOAT_EQ(buffs->BuffRange(), 1.0f);
    EXPECT_EQ(Effects(*member), "---");
    // Texts start empty, so one that is still empty proves that BuffValue left the HUD alone.
    for (int slot = 0; slot < BuffSystem::BuffCount; ++slot)
        EXPECT_TRUE(Text(slot).empty());
}

TEST_F(BuffSystemTest, SquadShotsFightWithTheBuffsInForce) {
    buffs->BuffValue(AttackType::DamageBuff, 250.0f);
    buffs->BuffValue(AttackType::RangeBuff, 100.0f);
    Player* member = Member();
    Attack* shot = manager->CreateAttack(AttackType::Straight, *member, engine::Vector3::up, false, false);
    // A count of 250 gives 300 - 50000 / 500 = 200 %, so 20 means a damage stat of 10.
    EXPECT_FLOAT_EQ(shot->damage, 20.0f) << "200 % of the damage stat";
    EXPECT_FLOAT_EQ(shot->limitDistance, (500.0f + 130.0f) * 0.01f) << "the range buff added to the range stat";
}

} // namespace

} // namespace battle_attack_BuffSystemTest
