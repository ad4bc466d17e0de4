/*
 * Runs tweens of many kinds against real scene objects and checks what their writers leave on them
 * after a known number of ticks. Some tweens come from the public factories, others from a helper
 * that sets the raw origin and difference, so a writer can be tried with chosen numbers. A tick is
 * 0.25 s, which a float holds exactly, so four ticks end a one-second tween exactly at its full
 * rate. The last test checks the choice of writer alone, without running it.
 */
#include "TweenTestWorld.h"

#include "Runtime/Tween/KesTween.h"
#include "Runtime/Tween/Tween.h"
#include "Runtime/Tween/UpdateFuncs.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <cmath>

namespace Runtime_Tween_UpdateFuncsTest {

using namespace KesUtil::Tween;

namespace {

class UpdateFuncsTest : public TweenTestWorld {
protected:
    // A tween of the kind on the target, with the writer chosen from the kind as a factory does.
    Tween& Kind(TweenType type, engine::GameObject* target, const engine::Vector4& origin, const engine::Vector4& diff,
                float time) {
        // The target and the type must be set before SetUpdateFunc, because the choice depends on
        // the type and, for a plain Alpha, also on the components of the target.
        Tween& tween = KesTween::CreateModel(pool);
        tween.SetTargetObject(target);
        tween.SetOriginValue(origin);
        tween.SetDiffValue(diff);
        tween.SetTime(time);
        tween.SetType(type);
        UpdateFuncs::SetUpdateFunc(tween);
        return tween;
    }
};

} // namespace

// The comparison is exact on purpose: at the full rate these eases must give the end value itself,
// with no rounding left over.
TEST_F(UpdateFuncsTest, ScaleLandsExactlyWithLinearAndQuadEases) {
    for (EaseType ease : {EaseType::Linear, EaseType::InQuad, EaseType::OutQuad}) {
        engine::GameObject* target = engine::GameObject::Create("Scaled");
        KesTween::Scale(target, {2, 2, 2}, 1, pool).SetEase(ease);
        Tick(4);
        const engine::Vector3 scale = target->transform()->localScale();
        EXPECT_EQ(scale.x, 2.0f);
        EXPECT_EQ(scale.y, 2.0f);
        EXPECT_EQ(scale.z, 2.0f);
    }
}

TEST_F(UpdateFuncsTest, ShakeMovesOnlyTheShakenAxisAndEndsAtRest) {
    engine::GameObject* target = engine::GameObject::Create("Shaken");
    target->transform()->SetLocalPosition({5, 6, 7});
    // The origin passed is zero, yet the object must stay around its own position of 5, 6, 7. The
    // x difference of 0.1 is the widest swing, and the zeros keep the other axes still.
    Tween& shake = Kind(TweenType::Shake, target, {}, {0.1f, 0, 0, 0}, 1);
    shake.SubscribeUpdate([&](const engine::Vector4&) {
        // The final update is left out here, since the resting position is compared exactly after
        // the loop of ticks. The small margin covers float rounding near 5.
        if (shake.Rate() < 1.0f) {
            const engine::Vector3 p = target->transform()->localPosition();
            EXPECT_LE(std::abs(p.x - 5), 0.1f + 1e-6f);
            EXPECT_EQ(p.y, 6.0f);
            EXPECT_EQ(p.z, 7.0f);
        }
    });
    Tick(4);
    const engine::Vector3 p = target->transform()->localPosition();
    EXPECT_EQ(p.x, 5.0f);
    EXPECT_EQ(p.y, 6.0f);
}

TEST_F(UpdateFuncsTest, ActiveSwitchesByTheDifference) {
    struct Case {
        engine::Vector4 diff;
        bool during;
        bool atEnd;
    };
    // A difference in y keeps the object off until the end and then turns it on; a difference in x
    // does the reverse. With 0.5 s the first tick is halfway and the second is the end.
    const Case cases[] = {{{0, 1, 0, 0}, false, true}, {{1, 0, 0, 0}, true, false}};
    for (const Case& c : cases) {
        engine::GameObject* target = engine::GameObject::Create("Switched");
        Kind(TweenType::Active, target, {}, c.diff, 0.5f);
        Tick();
        EXPECT_EQ(target->activeSelf(), c.during);
        Tick();
        EXPECT_EQ(target->activeSelf(), c.atEnd);
    }
}

TEST_F(UpdateFuncsTest, AlphaWritesTheGraphicBeforeTheSprite) {
    engine::GameObject* both = engine::GameObject::CreateRect("Both");
    auto* image = both->AddComponent<engine::Image>();
    auto* sprite = both->AddComponent<engine::SpriteRenderer>();
    image->color = {0.2f, 0.4f, 0.6f, 1};
    // Alpha goes from 1 by -1 to 0 in two ticks. With both components present only the image may
    // fade, so the sprite must keep its alpha of 1, and the red of the image must survive the
    // write.
    Kind(TweenType::Alpha, both, {0, 0, 0, 1}, {0, 0, 0, -1}, 0.5f);
    Tick(2);
    EXPECT_EQ(image->color.a, 0.0f);
    EXPECT_EQ(image->color.r, 0.2f);
    EXPECT_EQ(sprite->color.a, 1.0f);

    // With no graphic on the object, the same kind of tween falls back to the sprite and reaches
    // 0.5 in its single tick.
    engine::GameObject* spriteOnly = engine::GameObject::Create("Sprite");
    auto* onlySprite = spriteOnly->AddComponent<engine::SpriteRenderer>();
    KesTween::Alpha(spriteOnly, 0.5f, 0.25f, pool);
    Tick();
    EXPECT_EQ(onlySprite->color.a, 0.5f);
}

TEST_F(UpdateFuncsTest, TypewriterShowsOneMoreCharacterEachPeriod) {
    engine::GameObject* label = engine::GameObject::CreateRect("Label");
    auto* text = label->AddComponent<engine::Text>();
    text->text = "old";
    bool completed = false;
    // The three escaped bytes must appear together in one period, which shows that the text is cut
    // by character and not by byte. The "z" may follow the last escape directly because it is not
    // a hex digit; a letter from a to f would be read as part of the escape.
    KesTween::TypeWriter(text, "a\xEB\x8B\xA4z", 0.25f, pool).SubscribeComplete([&] { completed = true; });
    std::vector<std::string> shown;
    // Three characters need three periods; the fourth tick shows that the finished text stays as
    // it is.
    for (int i = 0; i < 4; ++i) {
        Tick();
        shown.push_back(text->text);
    }
    // The first period ends at the first tick; nothing new shows until then.
    EXPECT_EQ(shown, (std::vector<std::string>{"a", "a\xEB\x8B\xA4", "a\xEB\x8B\xA4z", "a\xEB\x8B\xA4z"}));
    EXPECT_TRUE(completed);
}

TEST_F(UpdateFuncsTest, TheTypewriterLeavesTheTextDuringItsFirstPeriod) {
    engine::GameObject* label = engine::GameObject::CreateRect("Label");
    auto* text = label->AddComponent<engine::Text>();
    text->text = "old";
    // The time given is for one character, not for the whole text: after 0.75 s the old text still
    // stands, and at 1 s only the first letter replaces it.
    KesTween::TypeWriter(text, "abc", 1, pool);
    Tick(3);
    EXPECT_EQ(text->text, "old");
    Tick();
    EXPECT_EQ(text->text, "a");
}

TEST_F(UpdateFuncsTest, AWriterWithoutItsComponentFailsInTheTick) {
    // Echo is a static setting, so it is turned back on below before the checks, or later tests
    // would run without it.
    engine::Debug::SetEcho(false);
    engine::LogCapture log;
    engine::GameObject* bare = engine::GameObject::Create("Bare");
    Kind(TweenType::AlphaUIGraphic, bare, {}, {0, 0, 0, 1}, 1);
    // Three ticks but a count of one for each warning: the tween must stop at its first failure
    // and not report it again in later ticks.
    Tick(3);
    engine::Debug::SetEcho(true);
    EXPECT_EQ(log.Count(engine::LogType::Warning, "[KesTween] Error In Update /AlphaUIGraphic/"), 1);
    EXPECT_EQ(log.Count(engine::LogType::Warning, "has no UI graphic"), 1);
}

TEST_F(UpdateFuncsTest, EachKindGetsItsWriter) {
    struct Case {
        TweenType type;
        UpdateFunction writer;
    };
    // A bare target: a plain Alpha finds neither a graphic nor a sprite and writes nothing.
    const Case cases[] = {
        {TweenType::None, &UpdateFuncs::None},
        {TweenType::Sequance, &UpdateFuncs::None},
        {TweenType::Spawn, &UpdateFuncs::None},
        {TweenType::MoveLocal, &UpdateFuncs::MoveLocal},
        {TweenType::Follow, &UpdateFuncs::Follow},
        {TweenType::Active, &UpdateFuncs::Active},
        {TweenType::Scale, &UpdateFuncs::Scale},
        {TweenType::Rotate, &UpdateFuncs::Rotate},
        {TweenType::Delay, &UpdateFuncs::None},
        {TweenType::Value, &UpdateFuncs::None},
        {TweenType::Bezier, &UpdateFuncs::Bezier},
        {TweenType::Virtual, &UpdateFuncs::None},
        {TweenType::Alpha, &UpdateFuncs::None},
        {TweenType::Size, &UpdateFuncs::Size},
        {TweenType::Shake, &UpdateFuncs::Shake},
        {TweenType::TypeWriting, &UpdateFuncs::None},
        {TweenType::Counter, &UpdateFuncs::None},
        {TweenType::MoveWorld, &UpdateFuncs::MoveWorld},
        {TweenType::AlphaSprite, &UpdateFuncs::AlphaSprite},
        {TweenType::AlphaUIGraphic, &UpdateFuncs::AlphaUIGraphic},
        {TweenType::BezierWorld, &UpdateFuncs::BezierWorld},
        {TweenType::WaitInput, &UpdateFuncs::None},
    };
    engine::GameObject* bare = engine::GameObject::Create("Bare");
    for (const Case& c : cases) {
        // No tick runs in this loop, so the kinds whose components are absent from the bare target
        // cannot fail; only the stored function pointer is compared.
        Tween& tween = Kind(c.type, bare, {}, {}, 1);
        EXPECT_EQ(tween.UpdateFunc(), c.writer) << TweenTypeName(c.type);
        // Cancelling with its own id ends the tween before the next kind is made, so none of them
        // stays behind to run.
        tween.Cancel(tween.Id());
    }
}

} // namespace Runtime_Tween_UpdateFuncsTest
