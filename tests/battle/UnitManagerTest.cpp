/*
 * Checks the unit manager's two enemy searches on hand-placed enemies: the one that returns the
 * nearest enemy above a point, and the magnet that pulls enemies near a point. The enemies are
 * disabled, so a change of position can come only from the search under test.
 */
#include "BattleTest.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace battle_UnitManagerTest {

namespace {

using battle::test::BattleTest;
using engine::Vector3;

class UnitManagerTest : public BattleTest {
protected:
    Enemy* Place(int kind, Vector3 at, bool jumping = false) {
        auto* enemy = engine::GameObject::Create("Enemy")->AddComponent<Enemy>();
        // Still: only the searches under test move it.
        enemy->SetEnabled(false);
        enemy->enemyData.enemyIndex = kind;
        enemy->isJump = jumping;
        enemy->die = false;
        enemy->transform()->SetPosition(at);
        // The searches go through this list, so an enemy has to be entered here to be found.
        UnitManager::Instance().enemys.emplace_back(enemy);
        return enemy;
    }
    UnitManager& units = UnitManager::Instance();
};

TEST_F(UnitManagerTest, TheEnemyStraightAheadIsTheNearestAboveWithinTheBandSkippingJumpersAndHighKinds) {
    const Vector3 pt{0.0f, -3.0f, 0.0f};
    EXPECT_EQ(units.CloseEnemy(pt, 20.0f, 0.0f), nullptr) << "no enemy";
    // Measured from y = -3, the six enemies stand 7, 4, 4, 2, 1 and -1 units above the point. The
    // last three drop out as jumping, of kind 43 and below, which leaves a tie at 4. With a lower
    // bound of 5 only the one at 7 remains.
    Place(4, {3.0f, 4.0f, 0.0f});
    Enemy* nearest = Place(5, {-2.0f, 1.0f, 0.0f});
    Place(6, {1.0f, 1.0f, 0.0f});
    Place(7, {0.0f, -1.0f, 0.0f}, true);
    Place(43, {0.0f, -2.0f, 0.0f});
    Place(8, {0.0f, -4.0f, 0.0f});
    EXPECT_EQ(units.CloseEnemy(pt, 20.0f, 0.0f), nearest->transform()) << "the first of two at the same height";
    EXPECT_EQ(units.CloseEnemy(pt, 4.0f, 0.0f), nullptr) << "the band ends before 4";
    EXPECT_EQ(units.CloseEnemy(pt, 20.0f, 5.0f)->position().y, 4.0f);
    EXPECT_EQ(units.CloseEnemy({0.0f, -200.0f, 0.0f}, 500.0f, 0.0f), nullptr) << "99 and more is too far";
}

TEST_F(UnitManagerTest, TheMagnetPullsTheEnemiesAboveThePointWithinThreeTowardsOneUnitAboveIt) {
    const Vector3 pt{0.0f, 0.0f, 0.0f};
    Enemy* pulled = Place(3, {0.0f, 2.5f, 0.0f});
    pulled->scrollSpeed = 2.0f;
    // Below the point, beyond 3, jumping, of kind 43.
    const std::vector<Enemy*> untouched{Place(3, {0.0f, -1.0f, 0.0f}), Place(3, {3.0f, 1.5f, 0.0f}),
                                        Place(3, {1.0f, 1.0f, 0.0f}, true), Place(43, {-1.0f, 1.0f, 0.0f})};
    std::vector<Vector3> before;
    for (const Enemy* enemy : untouched)
        before.push_back(enemy->MyPosition());
    world.Step();
    units.ComeMagneticEnemy(pt);
    // Towards (0, 1) at the scroll speed + 0.5 of engine time.
    EXPECT_NEAR(pulled->MyPosition().y, 2.5f - engine::Time::deltaTime() * 2.5f, 1e-5f);
    for (std::size_t i = 0; i < untouched.size(); ++i)
        EXPECT_EQ(untouched[i]->MyPosition(), before[i]) << i;
}

} // namespace

} // namespace battle_UnitManagerTest
