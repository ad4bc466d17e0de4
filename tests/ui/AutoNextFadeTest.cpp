/*
 * Runs AutoNextFade over three logos with a 1 s fade and a 2 s hold, and records the image's
 * sprite and alpha before each world step until the object hides itself. The recording is then
 * measured logo by logo: how long each is fully shown, how long it is visible at all, and how soon
 * it follows the one before. The measuring needs the complete recording, so the test stops first
 * if the object never hid.
 */
#include "UiTest.h"

#include "engine/render/Sprite.h"
#include "ui/AutoNextFade.h"

namespace ui_AutoNextFadeTest {

namespace {

using engine::GameObject;

// One frame of the logo sequence as a test sees it after the frame.
struct Shown {
    int logo;
    float alpha;
};

TEST(AutoNextFadeTest, ThreeLogosFadeInHoldAndFadeOutInTurnThenTheObjectHides) {
    engine::test::TestWorld world;
    GameObject* canvas = UiKit::Canvas("IntroCanvas", 0);
    GameObject* logo = UiKit::Fill("Logo", canvas->transform());
    // Wired while hidden, as the intro's builder wires it before the activation pass.
    logo->SetActive(false);
    std::vector<std::shared_ptr<engine::Sprite>> logos;
    for (const char* name : {"Maker", "Publisher", "Engine"})
        logos.push_back(engine::Sprite::Create(name, {512, 512}));
    auto* sequence = logo->AddComponent<AutoNextFade>();
    sequence->fadeTime = 1.0f;
    sequence->waitTime = 2.0f;
    sequence->fadeImages = logos;
    sequence->logoImage = UiKit::Image(logo, {1.0f, 0.9f, 0.8f, 0.0f});
    logo->SetActive(true);
    // Read after the activation, by which time the count matches the three sprites handed over.
    EXPECT_EQ(sequence->fadeMaxCount, 3);

    std::vector<Shown> frames;
    // The bound of 1200 steps, 20 s, ends the loop if the sequence never hides. Three logos of 4 s
    // need about 720 steps.
    for (int i = 0; i < 20 * 60 && logo->activeSelf(); ++i) {
        const auto& image = *sequence->logoImage;
        // A sprite that is not in the list gives index 3, which matches no logo in the measuring
        // below.
        const int index = static_cast<int>(std::find(logos.begin(), logos.end(), image.sprite) - logos.begin());
        frames.push_back({index, image.color.a});
        world.Step();
    }
    ASSERT_FALSE(logo->activeSelf()) << "hidden after the third fade-out";
    ASSERT_GT(frames.size(), 2u);
    EXPECT_EQ(frames[0].logo, 0);
    EXPECT_GT(frames[1].alpha, 0.0f) << "the first logo fades in on the first frame";
    EXPECT_FLOAT_EQ(sequence->logoImage->color.r, 1.0f) << "the colour of the image stays";

    // Per logo: frames fading in, held fully shown, fading out.
    for (int l = 0; l < 3; ++l) {
        int first = -1, last = -1, held = 0;
        for (int f = 0; f < static_cast<int>(frames.size()); ++f) {
            // Fully transparent frames are left out, so first and last enclose the visible span of
            // this logo.
            if (frames[f].logo != l || frames[f].alpha <= 0.0f) continue;
            if (first < 0) first = f;
            last = f;
            // The comparison adds 1 for a frame at exactly full alpha. Frames during the fades
            // stay below it and are not counted.
            held += frames[f].alpha == 1.0f;
        }
        EXPECT_NEAR(held, 2 * 60, 2) << "logo " << l << " stays for 2 s";
        EXPECT_NEAR(last - first, 4 * 60, 4) << "logo " << l << ": 1 s in, 2 s held, 1 s out";
        if (l > 0) {
            int previousEnd = -1;
            for (int f = 0; f < static_cast<int>(frames.size()); ++f)
                if (frames[f].logo == l - 1 && frames[f].alpha > 0.0f) previousEnd = f;
            // A difference of 3 leaves at most two frames without a visible logo between the two.
            EXPECT_LE(first - previousEnd, 3) << "logo " << l << " follows at once";
        }
    }
}

} // namespace

} // namespace ui_AutoNextFadeTest
