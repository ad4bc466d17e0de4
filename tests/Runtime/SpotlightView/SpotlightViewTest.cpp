/*
 * Tests an overlay that darkens the screen and lights chosen spots through holes. The tests open
 * the view over a small lobby, place holes with SetMask, and the timed ones then step the world
 * frame by frame and compare alpha, scale and callback frames with values worked out by hand at 60
 * frames a second. Order matters: Open hides holes left from before, so they are placed or enabled
 * after it, and the animations are started once the holes exist. The last test judges rendered
 * pixels instead of fields.
 */
#include "Runtime/UI/WidgetTest.h"

#include "Runtime/SpotlightView/SpotlightView.h"
#include "engine/core/RectTransform.h"

#include <cmath>

namespace Runtime_SpotlightView_SpotlightViewTest {

using engine::Vector2;
using engine::test::PictureFile;
using KesUtil::SpotlightView;

namespace {

// A lobby with two buttons under a spotlight view: the full-screen "Back" image and the template
// hole "Hole" under the view's "Holes" object.
class SpotlightViewTest : public WidgetTest {
protected:
    // The lobby is built before the spotlight, so as the earlier sibling it lies underneath and is
    // what gets dimmed.
    SpotlightViewTest() {
        engine::GameObject* lobby = test_canvas::FullScreen("Lobby", canvas);
        lobby->AddComponent<engine::Image>()->color = {0.25f, 0.45f, 0.7f, 1};
        test_canvas::Label("LobbyTitle", lobby->transform(), {0, 700}, {900, 160}, 96, "Lobby");
        for (const auto& [name, centre] :
             {std::pair{"Battle", Vector2{-250, -500}}, std::pair{"Shop", Vector2{250, -500}}}) {
            engine::GameObject* button = test_canvas::Rect(name, lobby->transform(), centre, {380, 180});
            button->AddComponent<engine::Image>()->color = {0.9f, 0.55f, 0.2f, 1};
            test_canvas::Label(std::string(name) + "Label", button->transform(), {0, 0}, {360, 160}, 64, name);
        }

        engine::GameObject* root = test_canvas::FullScreen("Spotlight", canvas);
        // The root is inactive while the view is added and its images are assigned; Open is what
        // activates it in the tests.
        root->SetActive(false);
        view = root->AddComponent<SpotlightView>();
        back = test_canvas::FullScreen("Back", root->transform())->AddComponent<engine::Image>();
        // The back starts fully transparent, so a first Open fades from alpha 0.
        back->color = {0, 0, 0, 0};
        engine::GameObject* holes = test_canvas::FullScreen("Holes", root->transform());
        template_ = test_canvas::Rect("Hole", holes->transform(), {0, 0}, {100, 100})->AddComponent<engine::Image>();
        template_->color = {1, 1, 0.85f, 0.45f};
        view->maskImage = template_;
        view->backImage = back;
    }

    // Reads only the x scale, and needs a hole that SetMask has already added, as the index is not
    // checked.
    float Scale(int hole) const { return view->maskList[hole]->transform()->localScale().x; }
    // The name must belong to an object in the scene, since the result of Find is used without a
    // null check.
    Vector2 WorldCentre(const char* name) const { return engine::GameObject::Find(name)->transform()->position(); }

    SpotlightView* view = nullptr;
    engine::Image* back = nullptr;
    engine::Image* template_ = nullptr;
};

// SetMask with an index below the list size moves and resizes that hole, with an index equal to
// the size adds a copy of the template beside it, and with a larger index only logs. Here the list
// grows from 1 to 2, so index 5 is refused and the size stays 2.
TEST_F(SpotlightViewTest, HolesAreTheTemplateThenCopiesAddedOneByOne) {
    view->Open();
    view->SetMask(0, {100, 200}, {300, 120});
    ASSERT_EQ(view->maskList.size(), 1u);
    EXPECT_EQ(view->maskList[0], template_) << "hole 0 is the template itself";
    EXPECT_TRUE(template_->gameObject()->activeSelf());
    EXPECT_EQ(template_->transform()->position(), (engine::Vector3{100, 200, 0}));
    EXPECT_EQ(template_->rectTransform()->sizeDelta(), (Vector2{300, 120}));

    view->SetMask(1, {500, 600}, {80, 80});
    ASSERT_EQ(view->maskList.size(), 2u);
    engine::Image* copy = view->maskList[1].get();
    EXPECT_NE(copy, template_);
    EXPECT_EQ(copy->transform()->parent(), template_->transform()->parent());
    view->SetMask(1, {700, 600}, {90, 90});
    EXPECT_EQ(view->maskList.size(), 2u) << "the copy is reused";
    EXPECT_EQ(copy->transform()->position(), (engine::Vector3{700, 600, 0}));

    // The capture has to exist before the call whose message it looks for.
    engine::LogCapture log;
    view->SetMask(5, {0, 0}, {10, 10});
    EXPECT_TRUE(log.Contains("[SpotlightView] no hole 5")) << "holes are added one index past the last";
    EXPECT_EQ(view->maskList.size(), 2u);
}

TEST_F(SpotlightViewTest, OpenHidesEarlierHolesAndFadesTheBackIn) {
    view->Open();
    view->SetMask(0, {0, 0}, {100, 100});
    view->SetMask(1, {0, 0}, {100, 100});
    // The short fade lets three frames finish the close, so the next Open starts from a hidden
    // view that still holds two holes.
    view->Close(0.01f);
    world.Step(3);
    ASSERT_FALSE(view->gameObject()->activeSelf());

    int openedAt = -1;
    const int start = engine::Time::frameCount();
    view->Open([&] { openedAt = engine::Time::frameCount(); });
    EXPECT_TRUE(view->gameObject()->activeSelf());
    EXPECT_FALSE(view->maskList[0]->gameObject()->activeSelf());
    EXPECT_FALSE(view->maskList[1]->gameObject()->activeSelf());
    // One alpha unit per 0.5 s: 0.7 after 0.35 s, 21 frames.
    world.Step(10);
    EXPECT_NEAR(back->color.a, 11 / 30.0f, 1e-4f) << "two steps in the frame of the call";
    // Each step adds 1/30, so 0.7 takes 21 steps. The first runs inside Open, which puts the last
    // in frame 20 and the callback one frame later, in frame 21. Stepping to frame 22 also shows
    // that the alpha stops at 0.7.
    world.Step(12);
    EXPECT_FLOAT_EQ(back->color.a, 0.7f);
    EXPECT_EQ(openedAt, start + 21);
    // Open leaves the old holes in the list but hidden, and enabling one brings it back without a
    // new SetMask.
    view->SetEnableMask(1, true);
    EXPECT_TRUE(view->maskList[1]->gameObject()->activeSelf());
}

TEST_F(SpotlightViewTest, HolesPopInThenPulse) {
    view->Open();
    view->SetMask(0, {0, 0}, {100, 100});
    view->SetMask(1, {0, 0}, {100, 100});
    view->ShowSpotAnimation();
    EXPECT_EQ(Scale(0), 0) << "the first step runs in the call";
    // Scale expected once the given number of frames has passed since ShowSpotAnimation. The
    // pop-in adds 0.05 a frame, so frame 10 gives 0.5. The pulse moves 0.1 in 30 frames, or 1/300
    // a frame: frame 24 is one step below 1.10, which is 1 + 29/300, and frame 69 is 15 steps
    // above 1.00, which is 1.05. Both turning points last two frames (53 and 54, 84 and 85).
    struct Case {
        int frame;
        float scale;
    };
    // Step n runs at the end of frame n: the pop-in ends at 1.10 in step 22, the pulse goes down
    // from 1.10 (step 23) to 1.00 (step 53) and back up to 1.10 (steps 54 to 84).
    const Case cases[] = {{1, 0.05f}, {10, 0.5f},  {22, 1.1f}, {23, 1.1f}, {24, 1.0f + 29 / 300.0f}, {53, 1.0f},
                          {54, 1.0f}, {69, 1.05f}, {84, 1.1f}, {85, 1.1f}, {86, 1.0f + 29 / 300.0f}};
    int frame = 0;
    for (const Case& c : cases) {
        // The frames in the table are absolute, so only the difference from the previous row is
        // stepped; the rows must stay in ascending order.
        world.Step(c.frame - frame);
        frame = c.frame;
        EXPECT_NEAR(Scale(0), c.scale, 1e-5f) << "step " << c.frame;
        EXPECT_NEAR(Scale(1), c.scale, 1e-5f) << "step " << c.frame;
    }
}

TEST_F(SpotlightViewTest, TheShrinkStartsFromThePulsedScale) {
    view->Open();
    view->SetMask(0, {0, 0}, {100, 100});
    view->ShowSpotAnimation();
    // Frame 30 is seven steps down from the top of the pulse at frame 23, so the scale is 1.1 -
    // 7/300, about 1.077. A shrink that started from 1 would miss the half value checked below.
    world.Step(30);
    const float pulsed = Scale(0);
    ASSERT_GT(pulsed, 1.0f);
    int calledAt = -1;
    const int start = engine::Time::frameCount();
    view->HideSpotAnimation([&] { calledAt = engine::Time::frameCount(); });
    EXPECT_FLOAT_EQ(Scale(0), pulsed);
    // The shrink is linear over 10 frames whatever scale it starts from, so five frames leave
    // half.
    world.Step(5);
    EXPECT_NEAR(Scale(0), pulsed * 0.5f, 1e-5f);
    world.Step(5);
    EXPECT_EQ(Scale(0), 0);
    EXPECT_EQ(calledAt, -1);
    world.Step(1);
    EXPECT_EQ(calledAt, start + 11) << "one frame after the step with 0";
    world.Step(5);
    EXPECT_EQ(Scale(0), 0) << "the pulse has stopped";
}

TEST_F(SpotlightViewTest, CloseShrinksTheHolesAndFadesOutFromTheAlphaItFinds) {
    view->Open();
    view->SetMask(0, {0, 0}, {100, 100});
    view->ShowSpotAnimation();
    // Five frames after Open the alpha is about 6/30 = 0.2 and the pop-in has reached 0.25, so
    // Close interrupts both halfway.
    world.Step(5);
    const float halfway = back->color.a;
    ASSERT_LT(halfway, 0.7f);
    bool closed = false;
    view->Close(0.5f, [&] { closed = true; });
    EXPECT_NEAR(back->color.a, halfway - 1 / 30.0f, 1e-4f) << "from the alpha it finds";
    const float popped = Scale(0);
    world.Step(5);
    EXPECT_NEAR(Scale(0), popped * 0.5f, 1e-5f) << "the holes shrink from where the pop-in was";
    // The fade's steps, then the pass that finds it at 0 and hides the view.
    world.Step(static_cast<int>(std::ceil(halfway * 30)) - 5);
    EXPECT_FALSE(closed);
    world.Step(1);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(view->gameObject()->activeSelf());
}

TEST_F(SpotlightViewTest, Screenshot) {
    view->Open();
    // Each hole is 60 units larger than its 380 by 180 button, which leaves a rim of 30 on every
    // side before pulsing.
    view->SetMask(0, WorldCentre("Battle"), {440, 240});
    view->SetMask(1, WorldCentre("Shop"), {440, 240});
    view->ShowSpotAnimation();
    // At frame 40 the pulse stands at 1.1 - 17/300, about 1.043, so the rim is roughly 39 wide at
    // the sides and 35 above and below. A point 20 outside the button corner is therefore lit and
    // one 60 outside is not.
    world.Step(40);
    const PictureFile shot = Shoot("spotlight_two_holes.png");
    ASSERT_TRUE(shot.loaded());
    const auto level = [](const PictureFile& picture, int x, int y) {
        const PictureFile::Pixel p = picture.At(x, y);
        return p.r + p.g + p.b;
    };
    const ScreenBox battle = BoxOf(*engine::GameObject::Find("Battle"));
    const ScreenBox shop = BoxOf(*engine::GameObject::Find("Shop"));
    // The screen centre lies well above both buttons, so it shows the plain lobby. Undimmed, its
    // colour sums to 1.4 * 255 = 357, just over the limit of 344 below.
    const int dimmed = level(shot, 540, 960);
    EXPECT_LT(dimmed, 3 * 0.45f * 255) << "the lobby beside the holes is dimmed";
    // The holes, pulsed a little past the buttons, light them and their rims up.
    for (const ScreenBox& button : {battle, shop}) {
        EXPECT_GT(level(shot, button.x0 + 10, button.y0 + 10), dimmed + 150);
        EXPECT_GT(level(shot, button.x0 - 20, button.y0 - 20), dimmed + 150) << "the rim";
        EXPECT_LT(level(shot, button.x0 - 60, button.y0 - 60), dimmed + 10) << "outside the hole";
    }

    view->Close();
    world.Step(30);
    const PictureFile after = Shoot("spotlight_closed.png");
    ASSERT_TRUE(after.loaded());
    EXPECT_GT(level(after, 540, 960), dimmed + 150) << "the lobby is bright again";
}

} // namespace

} // namespace Runtime_SpotlightView_SpotlightViewTest
