// The interface unit puppet plays the animation set it is given from that set's default state.
#include "popups/unit/UIUnit.h"

#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace popups_unit_UIUnitTest {

namespace {

// Builds a set of two states, with the caller's looping state listed first and therefore the
// default. Giving two sets different first names lets the current state tell which set is playing.
std::shared_ptr<engine::AnimatorController> Set(const char* name, const char* first) {
    return engine::AnimatorController::FromJson(
        std::string(R"({"states": [{"name": ")") + first + R"(", "length": 1.0, "loop": true},
                                   {"name": "Attack", "length": 0.5}]})",
        name);
}

TEST(UIUnitTest, SetUnitSwapsTheAnimatorsSetWhichStartsInItsDefaultState) {
    engine::test::TestWorld world;
    engine::GameObject* puppet = engine::GameObject::Create("Puppet");
    auto* animator = puppet->AddComponent<engine::Animator>();
    auto* unit = puppet->AddComponent<UIUnit>();
    animator->SetRuntimeAnimatorController(Set("Hero0", "Idle"));
    // Leaves the default state before the swap. Both sets have an "Attack", so a state carried
    // over by name would keep playing it instead of starting the new set at "Wait".
    animator->Play("Attack");
    world.Step();

    const auto next = Set("Hero1", "Wait");
    unit->SetUnit(next);
    world.Step();
    EXPECT_EQ(unit->animatorController, next);
    EXPECT_EQ(animator->runtimeAnimatorController(), next);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Wait"));
}

} // namespace

} // namespace popups_unit_UIUnitTest
