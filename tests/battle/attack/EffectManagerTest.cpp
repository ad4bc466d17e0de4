/*
 * Tests the effects of a battle: area hits, destruction effects, flying goods icons, splinters,
 * timed flashes and embers. The effect manager takes an object from a pool and sets it up, and
 * world steps then run it until it hides, which makes it free for reuse. The latest object handed
 * out is at the back of its pool's list, so the tests look there right after a call. Random draws
 * are scripted or counted where the result depends on them.
 */
#include "ResultsTest.h"

#include "common/LayerName.h"
#include "engine/core/ScriptedRandomSource.h"

#include <gtest/gtest.h>

namespace battle_attack_EffectManagerTest {

namespace {

using engine::Vector3;
using results::test::ResultsTest;

class EffectManagerTest : public ResultsTest {
protected:
    void SetUp() override {
        PlaceSounds();
        Hero(3, 1);
        Begin(StageType::CampaignStage);
        // The tests use the first squad member as the owner of effects, so a battle without a
        // squad stops here.
        ASSERT_FALSE(Squad().empty());
    }
    // The damage effect of the kind handed out last.
    Effect* LastDamage(int kind) { return effectPool->effectDamage_Case[kind].back().get(); }
    int ShownIcons() const {
        int shown = 0;
        for (const auto& icon : effectManager->goods[0])
            shown += icon && icon->gameObject()->activeSelf();
        return shown;
    }
};

TEST_F(EffectManagerTest, AreaHitsTakeTheSizeAndDamageOfTheirKind) {
    struct Case {
        int kind;
        float damage;
        int blocked;
        float scale;
        float hitDamage;
        float scaleZ;
    };
    Player& owner = At(0);
    // The size of the shock wave, kind 15, depends on the owner's tier and skill level, so both
    // are fixed before the cases run.
    owner.myTier = 1;
    owner.addSkillLevel = 0;
    // Kind 9 comes twice because its size grows with its damage: 1.1 at 0 and 1.85 at 1000.
    for (const Case& c :
         {Case{5, 100.0f, 0, 0.5f * 1.7f / 2.2f, 100.0f, 0.0f}, Case{14, 0.0f, 0, 0.5f * 1.5f / 2.2f, 0.0f, 0.0f},
          Case{9, 0.0f, 0, 1.1f, 0.0f, 0.0f}, Case{9, 1000.0f, 0, 1.85f, 1000.0f, 0.0f},
          // A shield that blocked two shots, owner tier 1 and skill level 0: 3 x 0.3 x 2 + 1.
          Case{15, 10.0f, 2, 2.8f, 60.0f, 2.8f}, Case{18, 500.0f, 0, 2.0f, 500.0f, 2.0f}}) {
        effectManager->EffectDamage(&owner, {1.0f, 2.0f, 0.0f}, c.damage, 3.0f, c.kind, c.blocked);
        Effect& hit = *LastDamage(c.kind);
        EXPECT_TRUE(hit.gameObject()->activeSelf()) << c.kind;
        EXPECT_NEAR(hit.transform()->localScale().x, c.scale, 1e-4f) << c.kind << " " << c.damage;
        EXPECT_NEAR(hit.transform()->localScale().z, c.scaleZ, 1e-4f) << c.kind;
        EXPECT_FLOAT_EQ(hit.damage, c.hitDamage) << c.kind;
        EXPECT_EQ(hit.attackKind, AttackKind::Invincibility);
        EXPECT_TRUE(hit.piercingOn);
        EXPECT_EQ(hit.isSkille, c.kind != 15) << "a shock wave is no skill shot";
        EXPECT_EQ(hit.attackOwner.get(), &owner);
    }
}

TEST_F(EffectManagerTest, AnAreaHitIsOnItsOwnersSideAndWithoutOneOnTheSideOfWhatCausedIt) {
    Enemy* enemy = battle::test::FieldEnemies::Place(2, {0.0f, 6.0f, 0.0f});
    const int squadSide = static_cast<int>(LayerName::Player);
    const int enemySide = static_cast<int>(LayerName::Enemy);
    effectManager->EffectDamage(&At(0), {}, 10.0f, 0.0f, 18, 0);
    EXPECT_EQ(LastDamage(18)->gameObject()->layer, squadSide);
    effectManager->EffectDamage(enemy, {}, 10.0f, 0.0f, 18, 0);
    EXPECT_EQ(LastDamage(18)->gameObject()->layer, enemySide);
    // An enemy shot whose owner is gone: the hit keeps to the enemy side.
    ASSERT_EQ(effectPool->effectDamage_Case[17].size(), 1u);
    effectManager->EffectDamage(nullptr, {}, 10.0f, 0.0f, 17, 0, enemySide);
    Effect* ownerless = LastDamage(17);
    EXPECT_EQ(ownerless->gameObject()->layer, enemySide);
    // The bomb pickup's blast, in the same object once it is hidden, is the squad's.
    ownerless->gameObject()->SetActive(false);
    // The object still has the enemy layer from its last use, so the layer must be set anew on
    // each hit, even without an owner. With no side given, the hit goes to the squad.
    effectManager->EffectDamage(nullptr, {}, 1500.0f, 10.0f, 17, 0);
    EXPECT_EQ(LastDamage(17), ownerless);
    EXPECT_EQ(ownerless->gameObject()->layer, squadSide);
}

TEST_F(EffectManagerTest, AKindPlaysTheSoundBeforeItInItsGroupAndNoneFromTheGroupsSizeOn) {
    GameStatic::effectSoundNames[EffectSoundTypes::DamagedEffect] = {"coin", "heart"};
    GameStatic::effectSoundNames[EffectSoundTypes::DestroyedEffect] = {"levelup", "coin"};
    struct Case {
        int kind;
        bool destroy;
        const char* sound;
    };
    // Kind k plays entry k - 1 of its group, but only while k is below the group's size. With two
    // names kind 1 plays entry 0, kind 2 is already silent, and kind 0 has no entry before it.
    for (const Case& c : {Case{1, false, "coin"}, Case{2, false, nullptr}, Case{0, false, nullptr},
                          Case{1, true, "levelup"}, Case{2, true, nullptr}, Case{0, true, nullptr}}) {
        // Without this the starts of the rounds before would be counted again.
        audio().Clear();
        if (c.destroy) {
            effectManager->EffectDestroy({}, c.kind);
        } else {
            effectManager->EffectDamage(&At(0), {}, 10.0f, 0.0f, c.kind, 0);
        }
        world.Step();
        int starts = 0;
        for (const auto& call : audio().calls())
            starts += call.kind == engine::RecordingAudioBackend::Kind::Start;
        EXPECT_EQ(starts, c.sound ? 1 : 0) << c.kind << (c.destroy ? " destroy" : " damage");
        if (c.sound) {
            EXPECT_EQ(audio().Starts(c.sound), 1) << c.kind;
        }
    }
}

TEST_F(EffectManagerTest, APoolHandsOutItsHeadOnlyWhenHiddenAndElseGrows) {
    auto& list = effectPool->effectDamage_Case[3];
    ASSERT_EQ(list.size(), 1u) << "one made ahead";
    Effect* first = effectPool->Pop_EffectDamage(3);
    // The test shows the effect itself, because the pool goes by the shown state to decide whether
    // its head is free.
    first->gameObject()->SetActive(true);
    Effect* second = effectPool->Pop_EffectDamage(3);
    EXPECT_NE(second, first);
    second->gameObject()->SetActive(true);
    second->gameObject()->SetActive(false);
    // The head (the first) is still shown: a new one, although the second is hidden.
    Effect* third = effectPool->Pop_EffectDamage(3);
    EXPECT_NE(third, second);
    EXPECT_EQ(list.size(), 3u);
    first->gameObject()->SetActive(false);
    EXPECT_EQ(effectPool->Pop_EffectDamage(3), first) << "the head again, once hidden";
    EXPECT_EQ(list.size(), 3u);
    EXPECT_EQ(effectPool->Pop_EffectDamage(99), nullptr) << "a kind without a template";
}

// A steady stream of plain hit flashes (kind 0, hidden after their time): the pool grows only until it
// holds what is shown at once, then hands out its hidden ones in turn. Each flash turns its picture
// with one draw when shown, and a flash the pool had to make draws once more when made, so the draws
// the battle sees follow the pool's growth exactly.
TEST_F(EffectManagerTest, UnderASteadyStreamAPoolStopsGrowingAndAFlashDrawsOnceMoreOnlyWhenMade) {
    // Returns fixed values, so that chance plays no part, and counts in each overload, so that no
    // kind of draw escapes the tally.
    struct Counting : engine::IRandomSource {
        int draws = 0;
        float Value() override {
            ++draws;
            return 0.5f;
        }
        float Range(float a, float b) override {
            ++draws;
            return (a + b) * 0.5f;
        }
        int Range(int a, int) override {
            ++draws;
            return a;
        }
    };
    // Ownership of the source is passed on here; the reference is kept to read the count while the
    // battle draws from it.
    Counting& counting = Draws(std::make_unique<Counting>());
    constexpr int PerFrame = 3;
    const auto& list = effectPool->effectDamage_Case[0];
    std::size_t sizeAtHalf = 0;
    const int frames = Frames(3.0f);
    for (int frame = 0; frame < frames; ++frame) {
        const std::size_t before = list.size();
        const int drawsBefore = counting.draws;
        for (int i = 0; i < PerFrame; ++i)
            effectManager->EffectDamage(nullptr, {0.0f, 40.0f, 0.0f}, 10.0f, 0.0f, 0, 0);
        const int made = static_cast<int>(list.size() - before);
        // Three flashes cost three draws, plus one for each object the pool had to make: a frame
        // that adds two objects costs five.
        ASSERT_EQ(counting.draws - drawsBefore, PerFrame + made) << "frame " << frame;
        // Halfway is 1.5 s in, long after the first flashes have hidden, so from here on the pool
        // has enough objects to reuse.
        if (frame == frames / 2) sizeAtHalf = list.size();
        world.Step();
    }
    EXPECT_EQ(list.size(), sizeAtHalf) << "no growth once the stream is steady";
    // A flash shows for about 0.4 s, some 24 frames at 60 a second, so the bound is about 3 x (24
    // + 2) = 78, with two frames to spare.
    EXPECT_LE(list.size(), static_cast<std::size_t>(PerFrame * (Frames(0.4f) + 2))) << "what is shown at once";
}

TEST_F(EffectManagerTest, ACoinFlightFliesAtMostTenIconsToTheRunsCounter) {
    const Vector3 target = effectManager->GoodsTarget(0);
    struct Case {
        int kind;
        int value;
        int icons;
    };
    // A value of 25 is capped at ten icons, 3 gives three and 0 gives none. Kinds 4 and 0 both fly
    // to counter 0 with the same icons.
    for (const Case& c : {Case{4, 25, 10}, Case{0, 3, 3}, Case{4, 0, 0}}) {
        effectManager->GoodsEffect(c.kind, c.value, {0.0f, 3.0f, 0.0f}, 1.0f);
        int most = 0;
        for (int frame = 0; frame < Frames(2.0f); ++frame) {
            world.Step();
            // The peak over the flight is kept, since by the end of the two seconds the icons are
            // hidden again.
            most = std::max(most, ShownIcons());
        }
        EXPECT_EQ(most, c.icons) << c.value;
        EXPECT_EQ(ShownIcons(), 0) << "all hidden once arrived";
        // A scale below 0.5 picks out the icons that shrank on their flight; these must have ended
        // within 0.2 units of the counter.
        for (const auto& icon : effectManager->goods[0])
            if (c.icons > 0 && icon->localScale().x < 0.5f) {
                EXPECT_LT(Vector3::Distance(icon->position(), target), 0.2f);
            }
    }
    // Two flights at once share the icons, which grow in number.
    effectManager->GoodsEffect(4, 10, {}, 1.0f);
    // The ten icons of the first flight are still in use, so this one needs five more, which makes
    // 15.
    effectManager->GoodsEffect(4, 5, {}, 1.0f);
    Run(1.0f);
    EXPECT_EQ(ShownIcons(), 15);
    EXPECT_EQ(effectManager->goods[0].size(), 15u);
}

TEST_F(EffectManagerTest, ASplinterFliesAtLeastSevenUnitsASecondPerAxisAndGoesAfterTwoSecondsOfGameTime) {
    struct Case {
        double x, y;
        Vector3 dir;
    };
    // Each draw is pushed one unit away from zero, and zero itself counts as negative: 0.5 becomes
    // 1.5, -0.25 becomes -1.25 and 0 becomes -1. Neither axis is therefore slower than 1 x 7 units
    // a second.
    for (const Case& c : {Case{0.0, 0.0, {-1.0f, -1.0f, 0.0f}}, Case{0.5, -0.25, {1.5f, -1.25f, 0.0f}},
                          Case{1.0, -1.0, {2.0f, -2.0f, 0.0f}}}) {
        Draws(std::make_unique<engine::ScriptedRandomSource>(std::vector<double>{c.x, c.y}));
        effectManager->ArrowEffect(nullptr, {0.0f, 2.0f, 0.0f});
        // The script holds just the two draws for the direction, so it is taken out before the
        // world steps on.
        engine::Random::ResetSource();
        ArrowEffect& splinter = *effectPool->arrowEffects_Case.back();
        EXPECT_EQ(splinter.dir, c.dir);
        const Vector3 from = splinter.transform()->position();
        world.Step();
        const Vector3 step = splinter.transform()->position() - from;
        // One world step is a sixtieth of a second, so a direction of 1.5 moves the splinter 1.5 x
        // 7 / 60 = 0.175 units.
        EXPECT_NEAR(step.x, c.dir.x * 7.0f / 60.0f, 1e-4f);
        EXPECT_NEAR(step.y, c.dir.y * 7.0f / 60.0f, 1e-4f);
        MyTime::SetTimeZero();
        Run(3.0f);
        EXPECT_TRUE(splinter.gameObject()->activeSelf()) << "the paused clock holds it";
        MyTime::SetTimeOne();
        // The first step and these 1.9 s make about 1.92 s of game time, still under two; the 0.2
        // s after them pass the mark. The 3 s under the paused clock add nothing.
        Run(1.9f);
        EXPECT_TRUE(splinter.gameObject()->activeSelf());
        Run(0.2f);
        EXPECT_FALSE(splinter.gameObject()->activeSelf());
        EXPECT_EQ(splinter.transform()->localScale(), Vector3::one);
    }
}

TEST_F(EffectManagerTest, ATimedEffectHangsOnItsUnitForHalfASecondOfGameTimeThenRunsItsCallbackOnce) {
    Player& unit = At(0);
    effectManager->EffectETC(*unit.transform(), unit.MyPosition(), 7);
    ObjActiveOff& flash = *effectPool->effectETC_Case[7].back();
    EXPECT_EQ(flash.transform()->parent(), unit.transform());
    EXPECT_TRUE(flash.gameObject()->activeSelf());
    int calls = 0;
    // The callback is set after the effect has started, which is early enough because it runs when
    // the half second is over.
    flash.SetCallBack([&calls] { ++calls; });
    MyTime::SetTimeZero();
    Run(2.0f);
    EXPECT_TRUE(flash.gameObject()->activeSelf());
    MyTime::SetTimeOne();
    Run(0.4f);
    EXPECT_TRUE(flash.gameObject()->activeSelf());
    Run(0.2f);
    EXPECT_FALSE(flash.gameObject()->activeSelf());
    // The callback has already run when the first timer ended, and a second timer on the same
    // effect must not run it again.
    flash.SetOff(0.1f);
    Run(0.5f);
    EXPECT_EQ(calls, 1);
}

TEST_F(EffectManagerTest, AnEmberJumpsOutInsideTheFieldThenDriftsWithItUntilItIsLaunched) {
    Player& owner = At(0);
    // The ember starts at 3.9, close to the edge at 4, so a jump outward would cross the edge if
    // nothing held it back.
    effectManager->EffectDamage(&owner, {3.9f, 0.0f, 0.0f}, 80.0f, 2.0f, 11, 0);
    Effect& ember = *LastDamage(11);
    EXPECT_TRUE(ember.jumpOn);
    // The collider is off during the jump, so the ember cannot hit anything until it has landed.
    EXPECT_FALSE(ember._collider2D->enabled());
    EXPECT_FALSE(ember.piercingOn) << "an ember ends on its hit";
    EXPECT_FLOAT_EQ(ember.moveSpeed, 25.0f);
    EXPECT_EQ(ember.damageNum, 13);
    EXPECT_EQ(ember.destroyNum, 4);
    float highest = ember.transform()->position().y;
    // The flag clears when the jump ends, and the loop relies on that to finish. The edge is
    // checked on each frame, not just at the landing.
    while (ember.jumpOn) {
        world.Step();
        EXPECT_LE(ember.transform()->position().x, 4.0f);
        highest = std::max(highest, ember.transform()->position().y);
    }
    EXPECT_GT(highest, 1.0f) << "it jumped";
    const float landed = ember.transform()->position().y;
    Run(0.5f);
    // At 2 units a second, half a second takes the ember one unit down from where it landed.
    EXPECT_NEAR(ember.transform()->position().y, landed - 2.0f * 0.5f, 0.05f) << "it drifts at the scroll speed";
}

} // namespace

} // namespace battle_attack_EffectManagerTest
