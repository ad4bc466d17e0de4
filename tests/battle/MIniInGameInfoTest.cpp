#include "SquadTest.h"

#include "battle/squad/MIniInGameInfo.h"
#include "engine/core/Debug.h"
#include "engine/render/Camera.h"
#include "scenes/SquadTemplates.h"

namespace battle_MIniInGameInfoTest {

namespace {

using battle::test::SquadTest;
using battle::test::StandInBuffs;
using battle::test::StandInWeapon;

// The lobby's unit preview, on a lobby scene with the stand-in weapon, effects and buffs.
class MIniInGameInfoTest : public SquadTest {
protected:
    MIniInGameInfoTest() {
        // The scene name is static, so the destructor clears it again; otherwise the next fixture
        // would start in the lobby.
        GameStatic::currentSceneName = "MainScene";
        engine::GameObject* stand = engine::GameObject::Create("StandIns");
        weapon = stand->AddComponent<StandInWeapon>();
        buffs = stand->AddComponent<StandInBuffs>();
        effects = stand->AddComponent<battle::test::SquadEffects>();
        auto* camera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
        camera->gameObject()->tag = "MainCamera";
        // Null entries are enough here: they make both lists non-empty, so finding them empty
        // later proves that the creation cleared them.
        UnitManager::Instance().players.emplace_back(nullptr);
        UnitManager::Instance().enemys.emplace_back(nullptr);
        preview = SquadTemplates::Preview(nullptr, camera);
    }
    ~MIniInGameInfoTest() override { GameStatic::currentSceneName.clear(); }

    Player& Unit() const { return *preview->player; }

    MIniInGameInfo* preview = nullptr;
};

TEST_F(MIniInGameInfoTest, ItsCreationEmptiesTheBattleListsAndReadiesAHiddenUnitWithABiggerGauge) {
    EXPECT_TRUE(UnitManager::Instance().players.empty());
    EXPECT_TRUE(UnitManager::Instance().enemys.empty());
    EXPECT_FALSE(Unit().gameObject()->activeSelf());
    ASSERT_TRUE(Unit().gauge);
    EXPECT_EQ(Unit().gauge->transform()->localScale(), (engine::Vector3{1.5f, 1.5f, 1.5f}));
    EXPECT_EQ(Unit().attackManager.get(), weapon);
    EXPECT_EQ(Unit().buffSystem.get(), buffs);
    EXPECT_TRUE(Unit().playerState);
}

TEST_F(MIniInGameInfoTest, AHeroShowsWithItsEquipmentStatsAnimationAndBuffShareAndFiresOnItsTimers) {
    // The checks below tie the arguments to fields: index 0, level 12, tier 3.
    auto hero = std::make_shared<::Unit>(UnitType::Hero, 0, 12, 3, 0, true);
    UserData::Instance().heroList.push_back(hero);
    Wear(0, 3, 2, 6);
    Wear(0, 1, 1, 2);
    world.Step(13);
    preview->PlayerActive(*hero);
    Player& unit = Unit();
    EXPECT_EQ(weapon->offAttacks, 1) << "the shots of the unit shown before go";
    EXPECT_TRUE(unit.gameObject()->activeSelf());
    EXPECT_FALSE(unit.die);
    EXPECT_EQ(unit.playerData.playerIndex, 0);
    EXPECT_EQ(unit.myTier, 3);
    EXPECT_EQ(unit.level, 12);
    ASSERT_NE(unit.skillData, nullptr);
    EXPECT_NE(unit.weapon, nullptr);
    EXPECT_EQ(unit.isWearItem, 1);
    EXPECT_EQ(unit.evasionPercentage, 25.0f);
    EXPECT_EQ(unit._animator->runtimeAnimatorController()->name, "Hero_0");
    ASSERT_EQ(buffs->values.size(), 1u);
    // The buff share is compared with the stat the unit ended up with, so the stats have to be
    // ready before the share is sent.
    EXPECT_EQ(buffs->values[0].second, unit.applyStats[0]);
    EXPECT_EQ(buffs->effectsShown, 1);
    EXPECT_EQ(unit.commonState, CommonState::Idle);
    EXPECT_TRUE(UnitManager::Instance().players.empty()) << "the preview is no squad";
    world.Step(Frames(5.0f));
    // Loose lower bounds: five seconds must bring at least four normal shots and one skill shot,
    // without fixing the exact periods.
    EXPECT_GT(weapon->ShotsOf(0, false), 3);
    EXPECT_GT(weapon->ShotsOf(0, true), 0);
}

TEST_F(MIniInGameInfoTest, ANormalUnitReplacesTheHeroAndAKindWithoutRowsLeavesThePreviewAsItWas) {
    world.Step(13);
    auto hero = std::make_shared<::Unit>(UnitType::Hero, 2, 5, 1, 0, true);
    preview->PlayerActive(*hero);
    auto normal = std::make_shared<Item>(4, 0, 0, 3, 2, CommonStatusInfo::NoSlots);
    preview->PlayerActive(*normal);
    // A normal unit's player index is its kind plus 1000, so kind 4 becomes 1004 and cannot be
    // taken for hero 4.
    EXPECT_EQ(Unit().playerData.playerIndex, 1004);
    EXPECT_EQ(Unit().skillData, nullptr);
    EXPECT_FALSE(Unit().isSkille);
    EXPECT_EQ(Unit()._animator->runtimeAnimatorController()->name, "Normal_4");
    engine::LogCapture log;
    auto missing = std::make_shared<::Unit>(UnitType::Hero, 40, 1, 0, 0, true);
    preview->PlayerActive(*missing);
    EXPECT_EQ(log.Count(engine::LogType::Error, "player table has no row 40"), 1);
    EXPECT_EQ(Unit().playerData.playerIndex, 1004);
    // Two activations succeeded, so the count is two. The failed third one must give up before it
    // stops the shots or touches the unit.
    EXPECT_EQ(weapon->offAttacks, 2);
}

} // namespace

} // namespace battle_MIniInGameInfoTest
