/*
 * Runs the attack manager against real enemies on the battle field, in both directions: squad
 * shots have to touch an enemy and lower its hit points, and an enemy has to fire with the values
 * of its data row. The set-up builds the field first, then the pool and the manager on top of it.
 * Each test spawns its enemy, fires through the manager, and reads the enemy or the pool's list of
 * enemy shots.
 */
#include "AttackTest.h"

#include "battle/EnemyFieldTest.h"

namespace battle_attack_AttackOnEnemyTest {

namespace {

using engine::GameObject;
using engine::Vector3;

// The enemies' field as the battle builds it, with this subsystem's pool and manager: squad shots
// hit real enemies, and real enemies fire through the manager.
class AttackOnEnemyTest : public battle::test::EnemyFieldTest {
protected:
    void SetUp() override {
        Kind(5);
        Monsters(StageType::Season, {5});
        Begin(StageType::Season);
        GameObject* poolObject = GameObject::Create("AttackPool");
        // Kept inactive until its templates are filled in, so the pool doesn't start up with empty
        // lists.
        poolObject->SetActive(false);
        attackPool = poolObject->AddComponent<AttackPool>();
        for (int i = 0; i < 2; ++i) {
            attackPool->playerAttack.push_back(attack::test::ShotTemplate("Shot" + std::to_string(i)));
            attackPool->enemyAttack.push_back(attack::test::ShotTemplate("EnemyShot" + std::to_string(i)));
        }
        poolObject->SetActive(true);
        manager = GameObject::Create("AttackManager")->AddComponent<AttackManager>();
        // Linked before the first step, so the manager already has its pool when it starts
        // running.
        manager->attackPool = attackPool;
        world.Step();
    }

    // A squad member of damage 10, range 500 and bullet speed 10 (a normal unit: no voice lines).
    Player* Member(Vector3 at) {
        GameObject* object = GameObject::Create("Member");
        auto* member = object->AddComponent<Player>();
        // The order of the children matters: a shot takes its attack point from the unit's second
        // child.
        GameObject::Create("Body", object->transform());
        GameObject::Create("AttackPoint", object->transform());
        object->transform()->SetPosition(at);
        member->die = false;
        member->applyStats = {10.0f, 500.0f, 60.0f, 0.0f, 10.0f};
        member->playerData.playerIndex = Player::HeroIndexLimit;
        member->playerData.attackKind = AttackKind::Ranged;
        return member;
    }

    AttackPool* attackPool = nullptr;
    AttackManager* manager = nullptr;
};

TEST_F(AttackOnEnemyTest, ASquadShotHurtsTheEnemyItTouchesAndEndsUnlessItPierces) {
    const struct Case {
        AttackType type;
        bool fliesOn;
    } cases[]{{AttackType::Straight, false}, {AttackType::Penetrating, true}};
    for (const Case& c : cases) {
        Enemy* enemy = Spawn(5, {0.0f, 0.0f, 0.0f});
        ASSERT_NE(enemy, nullptr);
        const float hp = enemy->hp;
        // Takes x from where the enemy really stands, so a shot flying straight up must meet it.
        // The 3 units between them are well within the range of about 5.
        Player* member = Member({enemy->MyPosition().x, -3.0f, 0.0f});
        Attack* shot = manager->CreateAttack(c.type, *member, Vector3::up, false, false);
        ASSERT_NE(shot, nullptr);
        EXPECT_TRUE(world.StepUntil([&] { return enemy->hp < hp; }, 120)) << static_cast<int>(c.type);
        EXPECT_FLOAT_EQ(enemy->hp, hp - 10.0f);
        // One more step lets the end of a spent shot take effect before its use flag is read.
        world.Step();
        EXPECT_EQ(shot->use, c.fliesOn) << static_cast<int>(c.type);
        // A piercing shot is still flying here and could otherwise hit an enemy spawned later.
        shot->ActiveOff(0);
        enemy->gameObject()->SetActive(false);
        UnitManager::Instance().enemys.clear();
    }
}

TEST_F(AttackOnEnemyTest, AnEnemyFiresFromItsRowThroughTheManager) {
    // This is a reference to the row itself, and the changes have to come before the spawn for the
    // enemy to carry them.
    EnemyData& row = Kind(5);
    row.bulletSpeed = 5.0f;
    row.bulletLength = 700.0f;
    row.attackKind = AttackKind::Magical;
    row.bulletImageType = 1;
    Enemy* enemy = Spawn(5, {1.0f, 6.0f, 0.0f});
    ASSERT_NE(enemy, nullptr);
    enemy->attackManager = manager;
    manager->SetAttack(AttackType::Multiway3, *enemy, true, false);
    ASSERT_EQ(attackPool->EnemyAttackList().size(), 3u);
    for (const engine::Ref<Attack>& shot : attackPool->EnemyAttackList()) {
        EXPECT_EQ(shot->Owner(), enemy);
        EXPECT_EQ(shot->gameObject()->layer, 7);
        EXPECT_EQ(shot->attackKind, AttackKind::Magical);
        EXPECT_FLOAT_EQ(shot->moveSpeed, 5.0f);
        EXPECT_FLOAT_EQ(shot->limitDistance, 7.0f);
        EXPECT_EQ(shot->gameObject()->name, "EnemyShot1(Clone)") << "the row's picture";
    }
    // At speed 5 the factor is 5 / 7.35 = 0.680, so the first shot leans -0.38 x 0.680 + 0.03 =
    // -0.229.
    const float k = 5.0f / (5.0f + 2.35f);
    EXPECT_NEAR(attackPool->EnemyAttackList().front()->dir.x, -0.38f * k + 0.03f, 1e-6f);
}

} // namespace

} // namespace battle_attack_AttackOnEnemyTest
