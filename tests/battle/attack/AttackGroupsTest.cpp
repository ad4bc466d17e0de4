/*
 * Exercises the attacks that act as a group: embers and salvo shots that wait in a list until a
 * release sends them off, and orbiting attacks that share one centre object. Each test puts
 * attacks out through the manager, steps the world, then reads the list or the transforms. A
 * release acts on the list as it stands at that moment, so the order of adding, stepping and
 * releasing decides the result.
 */
#include "AttackTest.h"

namespace battle_attack_AttackGroupsTest {

namespace {

using attack::test::AttackTest;
using attack::test::FakeEmber;
using engine::Vector3;

class AttackGroupsTest : public AttackTest {
protected:
    // An ember lying on the field, as the effect manager lays one.
    FakeEmber* Ember(Vector3 at) {
        engine::GameObject* object = engine::GameObject::Create("Ember");
        object->AddComponent<engine::CircleCollider2D>()->isTrigger = true;
        auto* ember = object->AddComponent<FakeEmber>();
        ember->SetAttackInfo(at, 5.0f, 25.0f, 3.0f, 0.0f, 13, 4, 1, -1);
        // The collider starts switched off, so finding it on later proves that the release enabled
        // it.
        ember->_collider2D->SetEnabled(false);
        manager->SetAttackFunc(0, *ember, AttackType::GuidedMissile);
        return ember;
    }
};

TEST_F(AttackGroupsTest, EmbersWaitUntilLaunchedAndWithoutATargetFlyStraightUp) {
    // Releasing an empty list leaves nothing pending: the ember added next still waits through ten
    // steps and needs a release of its own.
    manager->emberAttackManager->EmberBulletsOn(nullptr);
    FakeEmber* ember = Ember({1.0f, 0.0f, 0.0f});
    world.Step(10);
    EXPECT_EQ(ember->transform()->position(), Vector3(1.0f, 0.0f, 0.0f)) << "its motion waits";
    manager->emberAttackManager->EmberBulletsOn(nullptr);
    EXPECT_TRUE(ember->attackFuncOn);
    EXPECT_TRUE(ember->_collider2D->enabled());
    EXPECT_EQ(ember->dir, Vector3::up);
    // Without a target the flight lasts range over speed, 3 / 25 = 0.12 s.
    EXPECT_FLOAT_EQ(ember->lifeTime, 3.0f / 25.0f);
    world.Step(3);
    EXPECT_GT(ember->transform()->position().y, 0.5f);
    EXPECT_FLOAT_EQ(ember->transform()->position().x, 1.0f);
    manager->emberAttackManager->EmberBulletsOn(nullptr);
    EXPECT_TRUE(manager->emberAttackManager->emberList.empty());
}

TEST_F(AttackGroupsTest, AReleaseSendsOffEveryWaitingShotAlsoThoseOfAnotherSalvo) {
    Player* first = Member({-2.0f, -5.0f, 0.0f});
    Player* second = Member({2.0f, -5.0f, 0.0f});
    second->myTier = 3;
    manager->SetAttack(AttackType::MultiAttack, *first, false, false);
    world.Step(20);
    manager->SetAttack(AttackType::MultiAttack, *second, false, false);
    // The first salvo's five shots are out after about 0.41 s; its release comes a second later,
    // while the second salvo of twenty is still firing.
    bool released = false;
    for (int frame = 0; frame < 120 && !released; ++frame) {
        // The size is read before the step because the second salvo is still adding shots; only a
        // release makes the list shrink within one step.
        const std::size_t waiting = manager->multiAttackManager->multiList.size();
        world.Step();
        if (manager->multiAttackManager->multiList.size() < waiting) {
            released = true;
            EXPECT_GT(waiting, 5u) << "shots of the second salvo went too";
        }
    }
    EXPECT_TRUE(released);
    world.Step(240);
    EXPECT_TRUE(manager->multiAttackManager->multiList.empty()) << "the second release finds the rest";
}

TEST_F(AttackGroupsTest, TheOrbitCentreMovesToTheUnitWhoseOrbitIsOut) {
    Player* first = Member({-2.0f, -5.0f, 0.0f});
    Player* second = Member({2.0f, -5.0f, 0.0f});
    Attack* a = manager->CreateAttack(AttackType::CircleAttack, *first, Vector3::up, false, false);
    EXPECT_EQ(circle->circleCenterObject->parent(), first->transform());
    EXPECT_EQ(circle->circleCenterObject->localPosition(), Vector3::zero);
    EXPECT_EQ(a->transform()->parent(), circle->circleCenterObject.get());
    EXPECT_FLOAT_EQ(a->maxAngle, 360.0f);
    manager->CreateAttack(AttackType::CircleAttack, *second, Vector3::up, false, false);
    EXPECT_EQ(circle->circleCenterObject->parent(), second->transform());
    EXPECT_EQ(circle->player.get(), second);
    world.Step(5);
    // The two units stand 4 apart and the centre, this attack's parent, has moved to the second. A
    // distance of 2.6 from the first unit's attack point shows that the position doesn't follow
    // the parent.
    const float radius = (a->transform()->position() - first->transform()->GetChild(1)->position()).magnitude();
    EXPECT_NEAR(radius, 2.6f, 1e-4f) << "each orbiting attack circles its own attack point";
}

} // namespace

} // namespace battle_attack_AttackGroupsTest
