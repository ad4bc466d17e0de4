#include "battle/SquadTest.h"

#include "battle/attack/Attack.h"
#include "battle/attack/AttackPool.h"
#include "battle/attack/BuffSystem.h"
#include "engine/core/Debug.h"

#include <cmath>
#include <vector>

namespace battle_attack_SquadShotsTest {

namespace {

using battle::test::SquadTest;
using engine::GameObject;

// The battle scene with the real squad firing through the scene's own attack manager, pool and squad
// buffs; the enemies, loot, cards, result, rescue and effects are stand-ins.
class SquadShotsTest : public SquadTest {
protected:
    static constexpr const char* ShotsScene = "SquadShotsScene";

    // Units must be added with Hero or Normal before this call, because the party joins when the
    // scene starts. attackPool and buffs are null until the three frames have run and the lookups
    // below are done.
    void Start(StageType type) {
        GameStatic::stageType = type;
        engine::SceneManager::RegisterScene(ShotsScene, [](engine::Scene& scene) {
            BuildInGameScene(scene);
            for (const char* name : {"EnemyManager", "TrapManager"})
                if (GameObject* own = GameObject::Find(name)) own->SetActive(false);
            GameObject* stand = GameObject::Create("StandIns");
            stand->AddComponent<battle::test::FakeEnemies>();
            stand->AddComponent<battle::test::FakeLoot>();
            stand->AddComponent<battle::test::FakeCards>();
            stand->AddComponent<battle::test::FakeResult>();
            stand->AddComponent<battle::test::SquadEffects>();
            stand->AddComponent<battle::test::FakeRescue>();
        });
        engine::SceneManager::LoadScene(ShotsScene);
        world.Step(3);
        manager = engine::FindObjectOfType<PlayerManager>();
        autoMode = engine::FindObjectOfType<AutoModeController>();
        attackPool = engine::FindObjectOfType<AttackPool>();
        buffs = engine::FindObjectOfType<BuffSystem>();
    }

    // The squad's shots in flight.
    std::vector<Attack*> SquadShots() const {
        std::vector<Attack*> shots;
        // Keys below playerLength are the squad's cases. A pooled shot counts only while it is
        // marked in use and its object is active, which leaves out idle ones.
        for (int key = 0; key < attackPool->playerLength; ++key)
            for (const engine::Ref<Attack>& shot : attackPool->attackCase.at(key))
                if (shot && shot->use && shot->gameObject()->activeSelf()) shots.push_back(shot.get());
        return shots;
    }
    // Gives null when no squad unit has that index, so the tests assert the result before reading
    // it.
    Player* Member(int playerIndex) {
        for (const engine::Ref<Player>& unit : Squad())
            if (unit && unit->playerData.playerIndex == playerIndex) return unit.get();
        return nullptr;
    }

    AttackPool* attackPool = nullptr;
    BuffSystem* buffs = nullptr;
};

TEST_F(SquadShotsTest, TheSquadFiresThroughTheScenesAttacksWithTheDamageBuffOfItsBuffHero) {
    engine::LogCapture log;
    // Hero 5 fires no shot: it lends the squad a damage buff. Normal unit 0 shoots straight up.
    Hero(5, 1, 10);
    Normal(0, 1, 5);
    Start(StageType::CampaignStage);
    ASSERT_NE(attackPool, nullptr);
    ASSERT_NE(buffs, nullptr);
    ASSERT_EQ(Squad().size(), 2u);
    Player* buffer = Member(5);
    // Normal units are numbered after the heroes, so normal unit 0 has the index HeroIndexLimit.
    Player* shooter = Member(Player::HeroIndexLimit);
    ASSERT_TRUE(buffer && shooter);

    EXPECT_FLOAT_EQ(buffs->damageNum, std::nearbyint(buffer->GetApplyStats(0)));
    // BuffDamage is a percentage where 100 means no buff; 120, for example, would become a factor
    // of 1.2.
    const float buff = buffs->BuffDamage() * 0.01f;
    EXPECT_GT(buff, 1.0f);
    for (const Player* unit : {buffer, shooter})
        EXPECT_TRUE(unit->buffEffects[2]->activeSelf()) << "the damage buff shows on every member";

    ASSERT_TRUE(world.StepUntil([&] { return !SquadShots().empty(); }, Frames(3.0f)));
    for (const Attack* shot : SquadShots()) {
        EXPECT_EQ(shot->Owner(), shooter) << "the buff hero fires nothing";
        EXPECT_EQ(shot->gameObject()->layer, static_cast<int>(LayerName::Player));
        EXPECT_FLOAT_EQ(shot->damage, shooter->GetApplyStats(0) * buff);
        EXPECT_FLOAT_EQ(shot->moveSpeed, shooter->GetApplyStats(4));
    }
    EXPECT_EQ(autoMode->attackPool.get(), attackPool) << "auto play watches the scene's pool";
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
    EXPECT_EQ(log.Count(engine::LogType::Exception), 0);
}

TEST_F(SquadShotsTest, TheLastBuffUnitThatFallsTakesItsBuffWithIt) {
    Hero(5, 1, 10);
    Normal(0, 1, 5);
    Start(StageType::CampaignStage);
    Player* buffer = Member(5);
    Player* shooter = Member(Player::HeroIndexLimit);
    ASSERT_TRUE(buffer && shooter);
    ASSERT_GT(buffs->damageNum, 0.0f);
    Exposed(*buffer);
    buffer->SetDie(false);
    // With its only buff unit gone the stored number drops to 0 and the percentage returns to 100,
    // a factor of 1 on shot damage.
    EXPECT_FLOAT_EQ(buffs->damageNum, 0.0f);
    EXPECT_FLOAT_EQ(buffs->BuffDamage(), 100.0f);
    EXPECT_FALSE(shooter->buffEffects[2]->activeSelf());
}

} // namespace

} // namespace battle_attack_SquadShotsTest
