/*
 * Checks two parts of the unit base: which sound a unit's attack image starts, read from a
 * recording audio backend, and what the base versions of the value getters do, called through a
 * trap that has no data row.
 */
#include "BattleTest.h"

#include "battle/enemy/Trap.h"
#include "battle/unit/UnitBase.h"
#include "engine/audio/RecordingAudioBackend.h"

#include <algorithm>

namespace battle_UnitBaseTest {

namespace {

using battle::test::BattleTest;

class UnitBaseTest : public BattleTest {};

TEST_F(UnitBaseTest, TheShotSoundIsTheNameBeforeTheImageNumberAndTheListsLastImagePlaysNothing) {
    PlaceSoundSystem();
    GameStatic::effectSoundNames[EffectSoundTypes::AttackSound] = {"attack_sword", "attack_arrow", "attack_magic",
                                                                   "attack_gun"};
    auto* unit = engine::GameObject::Create("Unit")->AddComponent<UnitBase>();
    struct Case {
        int image;
        const char* plays;
    };
    // With four names, image 1 plays name 0 and image 3 plays name 2. Image 4 would lead to name
    // 3, the last one, but stays silent, as do 9 beyond the list and everything from 0 down.
    for (const Case& c : {Case{0, nullptr}, Case{-2, nullptr}, Case{1, "attack_sword"}, Case{3, "attack_magic"},
                          Case{4, nullptr}, Case{9, nullptr}}) {
        SCOPED_TRACE(c.image);
        // The recording is emptied for each case, so that the count below holds the starts of this
        // image alone.
        audio().Clear();
        unit->attackImageIndex = c.image;
        EXPECT_EQ(unit->GetAttackImage(false), c.image);
        const auto& calls = audio().calls();
        const auto starts = std::count_if(calls.begin(), calls.end(), [](const auto& call) {
            return call.kind == engine::RecordingAudioBackend::Kind::Start;
        });
        EXPECT_EQ(starts, c.plays ? 1 : 0);
        if (c.plays) {
            EXPECT_EQ(audio().Starts(c.plays), 1);
        }
    }
}

TEST_F(UnitBaseTest, TheBaseOperationsLeaveTheCallersValuesAndReportNoIndex) {
    auto* trap = engine::GameObject::Create("Trap")->AddComponent<Trap>();
    trap->applyStats = {1.0f, 2.0f, 3.0f, 4.0f, 5.0f};
    float value = 7.0f;
    trap->GetBuffValue(0, value);
    trap->GetDataValue(1, value);
    EXPECT_EQ(value, 7.0f);
    int count = 3;
    trap->GetStats(count);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(trap->GetIndex(), -1);
    EXPECT_EQ(trap->GetApplyStats(2), 3.0f);
    EXPECT_EQ(trap->GetApplyStats(7), 0.0f) << "no stat beyond the five";
}

} // namespace

} // namespace battle_UnitBaseTest
