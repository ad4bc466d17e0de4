/*
 * Tests the pool of floating damage numbers: their text and colour, their rise and hiding, and the
 * limits on how many there are. ShowDamage reuses the text at the head of the list when it is
 * hidden and otherwise adds one, and the text it used ends up at the back, where the tests read
 * it. World steps then carry the numbers along, even while the game clock is paused.
 */
#include "ResultsTest.h"

#include "engine/core/Random.h"

#include <gtest/gtest.h>

namespace battle_attack_DamageTextPoolTest {

namespace {

using engine::Color;
using engine::Vector3;
using results::test::ResultsTest;

class DamageTextPoolTest : public ResultsTest {
protected:
    void SetUp() override { Begin(StageType::CampaignStage); }
    engine::Text& Last() { return *numbers->text_case.back(); }
    int Shown() const {
        int shown = 0;
        for (const auto& text : numbers->text_case)
            shown += text->gameObject()->activeSelf();
        return shown;
    }
};

TEST_F(DamageTextPoolTest, ANumberIsRoundedHalfToEvenAndColouredBySign) {
    struct Case {
        float d;
        const char* text;
        Color color;
    };
    // The colour follows the sign before rounding, so 0.4 shows as 0 but counts as a gain. Of the
    // halves, -35.5 goes to -36 and -34.5 to -34.
    for (const Case& c : {Case{-35.5f, "-36", DamageTextPool::Damage}, Case{-34.5f, "-34", DamageTextPool::Damage},
                          Case{12.5f, "12", DamageTextPool::Gain}, Case{0.4f, "0", DamageTextPool::Gain},
                          Case{-0.6f, "-1", DamageTextPool::Damage}}) {
        numbers->ShowDamage(c.d, {1.0f, 2.0f, 0.0f});
        EXPECT_EQ(Last().text, c.text) << c.d;
        EXPECT_EQ(Last().color, c.color) << c.d;
        // Each axis gets a random offset of at most 0.03; the 1e-5 absorbs float error.
        EXPECT_NEAR(Last().transform()->position().x, 1.0f, 0.03f + 1e-5f);
        EXPECT_NEAR(Last().transform()->position().y, 2.0f, 0.03f + 1e-5f);
        EXPECT_TRUE(Last().gameObject()->activeSelf());
    }
}

TEST_F(DamageTextPoolTest, ZeroKeepsTheColourOfTheNumberBefore) {
    numbers->ShowDamage(0.0f, {});
    EXPECT_EQ(Last().color, (Color{0.0f, 0.0f, 0.0f, 0.0f})) << "transparent black before any number";
    numbers->ShowDamage(7.0f, {});
    numbers->ShowDamage(0.0f, {});
    EXPECT_EQ(Last().text, "0");
    EXPECT_EQ(Last().color, DamageTextPool::Gain);
}

TEST_F(DamageTextPoolTest, NumbersRiseFromAFifthOfASecondAndHideAfterEightTenthsEvenWithTheClockPaused) {
    MyTime::SetTimeZero();
    numbers->ShowDamage(-5.0f, {0.0f, 1.0f, 0.0f});
    engine::Text& text = Last();
    const float from = text.transform()->position().y;
    Run(0.15f);
    EXPECT_FLOAT_EQ(text.transform()->position().y, from) << "it waits first";
    Run(0.6f);
    // By now 0.15 + 0.6 = 0.75 s have passed and 0.2 s of them were spent waiting, which leaves
    // 0.55 s of rising, or 0.275 units.
    EXPECT_NEAR(text.transform()->position().y, from + 0.5f * 0.55f, 0.01f) << "then rises half a unit a second";
    EXPECT_TRUE(text.gameObject()->activeSelf());
    Run(0.1f);
    EXPECT_FALSE(text.gameObject()->activeSelf());
}

TEST_F(DamageTextPoolTest, TheTextsGrowByOneWheneverTheHeadIsStillShowing) {
    ASSERT_EQ(numbers->text_case.size(), 5u) << "five made ahead";
    for (int i = 0; i < 6; ++i) {
        numbers->ShowDamage(-1.0f * static_cast<float>(i), {});
        // Six frames are 0.1 s, so the sixth number comes 0.5 s after the first, which is still
        // showing, and the five texts are not enough.
        world.Step(6);
    }
    EXPECT_EQ(numbers->text_case.size(), 6u) << "six within 0.8 s";
    EXPECT_EQ(Shown(), 6);
    Run(1.0f);
    EXPECT_EQ(Shown(), 0);
    for (int i = 0; i < 6; ++i)
        numbers->ShowDamage(-1.0f, {});
    EXPECT_EQ(numbers->text_case.size(), 6u) << "all reused";
}

TEST_F(DamageTextPoolTest, PastTheCapsNumbersAreDroppedAndStillDrawTheirPlaces) {
    engine::Random::InitState(11);
    for (int i = 0; i < DamageTextPool::MostPerFrame + 5; ++i)
        numbers->ShowDamage(-1.0f, {});
    EXPECT_EQ(Shown(), DamageTextPool::MostPerFrame) << "at most that many new numbers a frame";
    const float next = engine::Random::value();
    // The same seed is replayed with two draws per number, dropped ones included. If a dropped
    // number drew nothing, the random results after it would depend on the cap.
    engine::Random::InitState(11);
    for (int i = 0; i < 2 * (DamageTextPool::MostPerFrame + 5); ++i)
        engine::Random::Range(-1.0f, 1.0f);
    EXPECT_EQ(engine::Random::value(), next) << "every number drew its two offsets";

    // A steady stream fills the pool up to its size and no further.
    for (int frame = 0; frame < 120; ++frame) {
        for (int i = 0; i < DamageTextPool::MostPerFrame; ++i)
            numbers->ShowDamage(-1.0f, {});
        world.Step();
    }
    EXPECT_EQ(numbers->text_case.size(), DamageTextPool::MostTexts);
}

} // namespace

} // namespace battle_attack_DamageTextPoolTest
