/*
 * Tests the screen dimmer, which counts enables and disables and shows its image while the count
 * is above zero. The fixture wires a dimmer to an image and a message label; the tests drive it
 * with counted calls and timed fades and compare colour, visibility, message and count. A full
 * transition holds a count of its own until it ends, whereas a plain alpha fade leaves the count
 * alone. Time is moved on with world.Step, and the expected frames rest on 60 steps a second.
 */
#include "WidgetTest.h"

#include "Runtime/Tween/KesTween.h"
#include "Runtime/UI/DimmedManager.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace Runtime_UI_DimmedManagerTest {

using engine::Color;
using KesUtil::UI::DimmedManager;

namespace {

class DimmedManagerTest : public WidgetTest {
protected:
    DimmedManagerTest() {
        engine::GameObject* root = test_canvas::FullScreen("Dimmer", canvas);
        dim = test_canvas::FullScreen("DimImage", root->transform())->AddComponent<engine::Image>();
        text = test_canvas::Label("DimMessage", dim->transform(), {0, 0}, {800, 200}, 60);
        dimmer = root->AddComponent<DimmedManager>();
        dimmer->image = dim;
        dimmer->message = text;
        dimmer->baseColor = {0, 0, 0, 0.5f};
        // Just the child image is switched off. The dimmer sits on the root, which stays active
        // while nothing is dimmed.
        dim->gameObject()->SetActive(false);
    }

    bool Shown() const { return dim->gameObject()->activeSelf(); }

    DimmedManager* dimmer = nullptr;
    engine::Image* dim = nullptr;
    engine::Text* text = nullptr;
};

TEST_F(DimmedManagerTest, EnablesAreCounted) {
    dimmer->Enable({0.1f, 0.2f, 0.3f, 0.8f}, "Saving");
    // The count is now 2. This call also replaces the first one's colour and message, and the
    // disable after it does not bring them back.
    dimmer->Enable();
    dimmer->Disable();
    EXPECT_TRUE(dimmer->IsEnabled());
    EXPECT_TRUE(Shown()) << "two enables and one disable keep it shown";
    EXPECT_EQ(dim->color, (Color{0, 0, 0, 0.5f})) << "the plain enable dims in the base colour";
    EXPECT_EQ(text->text, "");

    dimmer->Disable();
    EXPECT_FALSE(dimmer->IsEnabled());
    EXPECT_FALSE(Shown());
    EXPECT_EQ(dim->color, (Color{0, 0, 0, 0}));

    // The count stops at 0. If it went to -1, the enable below would merely bring it back to 0 and
    // nothing would show.
    dimmer->Disable();
    EXPECT_EQ(dimmer->dimmedCount(), 0) << "more disables than enables keep it off";
    dimmer->Enable();
    EXPECT_TRUE(Shown()) << "one enable after the extra disable dims again";
}

TEST_F(DimmedManagerTest, TheMessageFollowsEnablesAndClearsWhenOff) {
    dimmer->Enable({0, 0, 0, 0.7f}, "Connecting");
    dimmer->EnableWithKeepMessage({0, 0, 0, 0.9f});
    EXPECT_EQ(text->text, "Connecting") << "the kept message stays";
    EXPECT_EQ(dim->color, (Color{0, 0, 0, 0.9f}));
    // The count goes from 2 to 1, and the message stays until it reaches 0.
    dimmer->Disable();
    EXPECT_EQ(text->text, "Connecting");
    dimmer->Disable();
    EXPECT_EQ(text->text, "");
}

TEST_F(DimmedManagerTest, EveryCountChangeStampsTheFrame) {
    world.Step(3);
    dimmer->Enable();
    const int enabledAt = dimmer->LastDimmedFrame();
    EXPECT_EQ(enabledAt, engine::Time::frameCount());
    world.Step(2);
    dimmer->Disable();
    world.Step(2);
    dimmer->Disable();
    // Two steps of 2 frames make 4. The first disable stamped enabledAt + 2, so that value would
    // remain if a disable at count 0 did not stamp.
    EXPECT_EQ(dimmer->LastDimmedFrame(), enabledAt + 4) << "also when the count stays 0";
}

TEST_F(DimmedManagerTest, ATransitionRunsItsActionAtFullOpacityHalfway) {
    int actionFrame = -1;
    float alphaAtAction = -1;
    const int start = engine::Time::frameCount();
    dimmer->PlayTransitionTween([&] {
        actionFrame = engine::Time::frameCount();
        alphaAtAction = dim->color.a;
    });
    EXPECT_TRUE(Shown());
    EXPECT_EQ(dim->color, (Color{0, 0, 0, 0})) << "it starts clear";

    // 30 frames are half of the first second, so the image is about half opaque and the action
    // still has to wait.
    world.Step(30);
    EXPECT_NEAR(dim->color.a, 0.5f, 0.05f);
    EXPECT_EQ(actionFrame, -1);
    // These make 62 frames in all, which covers the accepted range for the action, 60 to 62 frames
    // after the start.
    world.Step(32);
    EXPECT_NEAR(actionFrame - start, 61, 1) << "after 1 s";
    EXPECT_EQ(alphaAtAction, 1.0f);
    // An enable during the fade counts and sets its message, but the fade keeps the colour.
    dimmer->Enable({1, 0, 0, 1}, "Loading");
    EXPECT_EQ(text->text, "Loading");
    EXPECT_NE(dim->color.r, 1.0f);
    // Takes back the extra enable, leaving the transition's own count, so that its end can bring
    // the count to 0 and hide the image.
    dimmer->Disable();

    // Goes to frame 120 after the start, however many have passed: with 62 gone, 58 remain.
    world.Step(start + 120 - engine::Time::frameCount());
    EXPECT_LT(dim->color.a, 0.05f);
    // The sequence hands over from child to child on the pool's ticks, a few frames in all.
    world.Step(6);
    EXPECT_FALSE(Shown()) << "clear and hidden after 2 s";
    EXPECT_EQ(dim->color, (Color{0, 0, 0, 0}));
    EXPECT_EQ(dimmer->dimmedCount(), 0);
}

TEST_F(DimmedManagerTest, AHalfTransitionStartsOpaqueAndFadesOut) {
    bool ran = false;
    dimmer->PlayHalfTransitionTween([&] {
        ran = true;
        EXPECT_TRUE(Shown());
        EXPECT_EQ(dim->color, (Color{0, 0, 0, 1})) << "the action runs behind opaque black";
    });
    // No frame has passed yet, so the action has to run inside the call itself.
    EXPECT_TRUE(ran);
    world.Step(31);
    EXPECT_NEAR(dim->color.a, 0.5f, 0.05f);
    world.Step(32);
    EXPECT_FALSE(Shown());
}

TEST_F(DimmedManagerTest, APlainFadeLeavesTheCountAlone) {
    dimmer->Enable();
    dimmer->PlayAlphaTween({0.2f, 0.4f, 0.6f, 1}, 0, 0.8f, 0.5f);
    // The fade lasts 0.5 s, or 30 frames, so 32 are past its end. The image then has the end alpha
    // 0.8, not the 1 of the colour passed in.
    world.Step(32);
    EXPECT_EQ(dim->color, (Color{0.2f, 0.4f, 0.6f, 0.8f}));
    EXPECT_EQ(dimmer->dimmedCount(), 1);
}

TEST_F(DimmedManagerTest, ACancelledTransitionKeepsItsCount) {
    dimmer->PlayTransitionTween(nullptr, 1);
    world.Step(5);
    // The transition is stopped before its end, where it would give its count back, so the frames
    // that follow leave the image shown.
    KesUtil::Tween::KesTween::CancelAll();
    world.Step(90);
    EXPECT_TRUE(Shown()) << "until a matching disable";
    dimmer->Disable();
    EXPECT_FALSE(Shown());
}

TEST_F(DimmedManagerTest, TheInstanceIsTheLatestDimmerAndIsFoundAgainWhenItGoes) {
    EXPECT_EQ(DimmedManager::Instance(), dimmer);
    auto* second = engine::GameObject::CreateRect("SecondDimmer", canvas)->AddComponent<DimmedManager>();
    EXPECT_EQ(DimmedManager::Instance(), second);
    auto* plain = engine::GameObject::CreateRect("NoSingleton", canvas);
    // The object is inactive while the component is added, so isSingleton is already false when
    // activation starts the dimmer.
    plain->SetActive(false);
    plain->AddComponent<DimmedManager>()->isSingleton = false;
    plain->SetActive(true);
    EXPECT_EQ(DimmedManager::Instance(), second) << "a dimmer that is no singleton does not take over";
    engine::Destroy(second->gameObject());
    // Destroy takes effect with the frame, so the instance is asked for after a step.
    world.Step();
    EXPECT_EQ(DimmedManager::Instance(), dimmer) << "the first one found in the scenes";
}

} // namespace

} // namespace Runtime_UI_DimmedManagerTest
