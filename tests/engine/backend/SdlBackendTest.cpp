/*
 * Runs the backend from SDL's event queue through to what the engine's input, UI and window
 * report. The fixture builds a canvas with one button and counts clicks in a shared counter; a
 * test looks up where a named object lies in the window, queues SDL events there, steps the world
 * so that a frame takes them in, and then reads the result. Order matters: events pushed before
 * the same Step belong to one frame, and a window point holds only for the window size and layout
 * at which it was looked up.
 */
#include "engine/backend/SdlBackend.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "support/TestWorld.h"
#include "support/UiDriver.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace engine::engine_backend_SdlBackendTest {
namespace {

// The desktop backend on SDL's dummy video driver (a window without a display), with events
// injected into SDL's queue as the devices would send them.
class SdlBackendTest : public ::testing::Test {
protected:
    SdlBackendTest() {
        // SDL reads these variables when its subsystems start, so they are set before the backend
        // is created. The final 1 replaces a value already in the environment.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        backend = std::make_unique<SdlBackend>();
        backend->Attach(world.engine());
        GameObject* canvas = GameObject::CreateRect("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>();
        GameObject* o = GameObject::CreateRect("Play", canvas->transform());
        o->rectTransform()->SetAnchoredPosition({200, -500});
        o->rectTransform()->SetSizeDelta({300, 120});
        o->AddComponent<Image>();
        o->AddComponent<Button>()->onClick.AddListener([this] { ++clicks; });
        // One frame runs with the new objects in place before a test asks where they are.
        world.Step();
    }

    // Gives the place to aim an event at the named object. UiDriver answers in screen pixels,
    // whose y grows upwards, while SDL wants window pixels, whose y grows downwards. A name that
    // is not found marks the test failed but does not stop it, so the point returned then means
    // nothing.
    Vector2 WindowPoint(const char* name) {
        Vector2 screen;
        EXPECT_TRUE(test::UiDriver::FindPoint(name, screen));
        return backend->ScreenToWindow(screen);
    }

    // Fills the mouse button part of the event, so type must be SDL_MOUSEBUTTONDOWN or
    // SDL_MOUSEBUTTONUP. The casts cut the point to whole window pixels, which is why checks on
    // positions allow about one pixel of error. A failing ASSERT in these helpers leaves the
    // helper only; the calling test runs on.
    void Push(Uint32 type, Vector2 at, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event event{};
        event.type = type;
        event.button.windowID = SDL_GetWindowID(backend->window());
        event.button.button = button;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.x = static_cast<Sint32>(at.x);
        event.button.y = static_cast<Sint32>(at.y);
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }

    // Leaves the modifiers at zero, and the key symbol unknown unless one is given. Tests that
    // pass no symbol therefore show that the key is recognised by its scancode alone.
    void PushKey(Uint32 type, SDL_Scancode code, SDL_Keycode sym = SDLK_UNKNOWN) {
        SDL_Event event{};
        event.type = type;
        event.key.windowID = SDL_GetWindowID(backend->window());
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.scancode = code;
        event.key.keysym.sym = sym;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }

    void PushMotion(Vector2 at) {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.windowID = SDL_GetWindowID(backend->window());
        // Motion events carry the buttons held meanwhile; this one says the left button is down,
        // as in a drag.
        event.motion.state = SDL_BUTTON_LMASK;
        event.motion.x = static_cast<Sint32>(at.x);
        event.motion.y = static_cast<Sint32>(at.y);
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }

    void PushWheel(Vector2 at, Vector2 turn) {
        SDL_Event event{};
        event.type = SDL_MOUSEWHEEL;
        event.wheel.windowID = SDL_GetWindowID(backend->window());
        // The whole-number fields lose fine steps: a turn of -0.3 becomes 0 here, and only the
        // precise fields below still carry it.
        event.wheel.x = static_cast<Sint32>(turn.x);
        event.wheel.y = static_cast<Sint32>(turn.y);
        event.wheel.preciseX = turn.x;
        event.wheel.preciseY = turn.y;
        event.wheel.mouseX = static_cast<Sint32>(at.x);
        event.wheel.mouseY = static_cast<Sint32>(at.y);
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }

    void PushKeyWith(Uint32 type, SDL_Scancode code, SDL_Keycode sym, Uint16 mod) {
        SDL_Event event{};
        event.type = type;
        event.key.windowID = SDL_GetWindowID(backend->window());
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.scancode = code;
        event.key.keysym.sym = sym;
        // The modifier travels in the event itself; SDL's own global modifier state is not changed
        // by it.
        event.key.keysym.mod = mod;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }

    // A vertical list of 600 x 800 over 2000 high content, with a button row in it, beside "Play".
    RectTransform* MakeList() {
        GameObject* view = GameObject::CreateRect("List", GameObject::Find("Canvas")->transform());
        view->rectTransform()->SetAnchoredPosition({-200, 400});
        view->rectTransform()->SetSizeDelta({600, 800});
        view->AddComponent<Image>();
        view->AddComponent<RectMask2D>();
        auto* scroll = view->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        // Without inertia the content does not glide on after the input ends, so its position can
        // be compared with a fixed number.
        scroll->inertia = false;
        GameObject* c = GameObject::CreateRect("Content", view->transform());
        // Anchored along the view's top edge with its pivot at its own top, the content is as wide
        // as the view, and its anchored y is the distance scrolled: 0 at the top, 2000 - 800 =
        // 1200 at the end.
        c->rectTransform()->SetAnchorMin({0, 1});
        c->rectTransform()->SetAnchorMax({1, 1});
        c->rectTransform()->SetPivot({0.5f, 1});
        c->rectTransform()->SetSizeDelta({0, 2000});
        scroll->content = c->rectTransform();
        GameObject* row = GameObject::CreateRect("Row", c->transform());
        row->rectTransform()->SetAnchorMin({0.5f, 1});
        row->rectTransform()->SetAnchorMax({0.5f, 1});
        // 300 below the content's top, the row lies within the 800 high view before any scrolling,
        // so it can be pointed at straight away.
        row->rectTransform()->SetAnchoredPosition({0, -300});
        row->rectTransform()->SetSizeDelta({500, 120});
        row->AddComponent<Image>();
        // Shares the counter with "Play", so a count of 0 shows that neither button was clicked.
        row->AddComponent<Button>()->onClick.AddListener([this] { ++clicks; });
        world.Step();
        return c->rectTransform();
    }

    // SDL gives touch positions as fractions of the window from 0 to 1, so the window pixel is
    // divided by the current window size. The id is the device's own number, not the finger number
    // the engine reports.
    void PushFinger(Uint32 type, SDL_FingerID id, Vector2 window) {
        int width = 0, height = 0;
        SDL_GetWindowSize(backend->window(), &width, &height);
        SDL_Event event{};
        event.type = type;
        event.tfinger.fingerId = id;
        event.tfinger.x = window.x / static_cast<float>(width);
        event.tfinger.y = window.y / static_cast<float>(height);
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }

    // Declared before the backend so that it is destroyed after it: the backend is attached to
    // this world's engine.
    test::TestWorld world;
    // Held by pointer so that it can be created in the constructor's body, once the driver
    // variables are set.
    std::unique_ptr<SdlBackend> backend;
    int clicks = 0;
};

TEST_F(SdlBackendTest, AMouseClickAtTheButtonReachesIt) {
    struct Case {
        const char* what;
        bool sameFrame;
        const char* target;
        int clicks;
    };
    const Case cases[] = {
        {"down and up in later frames", false, "Play", 1},
        {"down and up within one frame", true, "Play", 1},
        {"beside the button", false, "Canvas", 0},
    };
    for (const Case& c : cases) {
        clicks = 0;
        Vector2 at = WindowPoint(c.target);
        if (std::string(c.target) == "Canvas") at.y -= 10; // the canvas centre, away from the button
        Push(SDL_MOUSEBUTTONDOWN, at);
        // Without this step the press and the release wait in the queue together and one frame
        // takes both; the click must still count.
        if (!c.sameFrame) world.Step();
        Push(SDL_MOUSEBUTTONUP, at);
        world.Step(3);
        EXPECT_EQ(clicks, c.clicks) << c.what;
    }
}

TEST_F(SdlBackendTest, TheMouseIsFingerZeroAtItsScreenPoint) {
    const Vector2 window = WindowPoint("Play");
    Push(SDL_MOUSEBUTTONDOWN, window);
    world.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    const Touch touch = Input::GetTouch(0);
    EXPECT_EQ(touch.fingerId, 0);
    EXPECT_EQ(touch.phase, TouchPhase::Began);
    Vector2 screen;
    test::UiDriver::FindPoint("Play", screen);
    // The window y of the screen's bottom edge equals the picture's height as long as the picture
    // starts at the window's top. A picture 960 high, for example, would give 1920 / 960 = 2.
    const float pixel =
        1920.0f / static_cast<float>(backend->ScreenToWindow({0, 0}).y); // screen pixels per window pixel
    EXPECT_NEAR(touch.position.x, screen.x, pixel);
    EXPECT_NEAR(touch.position.y, screen.y, pixel);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    Push(SDL_MOUSEBUTTONUP, window);
    world.Step();
    // The finger is still listed in the frame of its release, with the phase Ended.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(SdlBackendTest, TouchesTakeTheLowestFreeFingersAndClickToo) {
    const Vector2 play = WindowPoint("Play");
    // Finger 77 comes first and takes number 0 away from the button, so the click has to come from
    // the second finger.
    PushFinger(SDL_FINGERDOWN, 77, {10, 10});
    PushFinger(SDL_FINGERDOWN, 78, play);
    world.Step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    PushFinger(SDL_FINGERUP, 77, {10, 10});
    PushFinger(SDL_FINGERUP, 78, play);
    // The first frame reports the touches as ended; after the second they are gone from the list.
    world.Step(2);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(clicks, 1);
}

TEST_F(SdlBackendTest, KeysAndTheirAxes) {
    struct Case {
        SDL_Scancode code;
        KeyCode key;
        const char* axis;
        float value;
    };
    const Case cases[] = {
        {SDL_SCANCODE_LEFT, KeyCode::LeftArrow, "Horizontal", -1},
        {SDL_SCANCODE_D, KeyCode::D, "Horizontal", 1},
        {SDL_SCANCODE_UP, KeyCode::UpArrow, "Vertical", 1},
        {SDL_SCANCODE_SPACE, KeyCode::Space, "Horizontal", 0},
    };
    for (const Case& c : cases) {
        PushKey(SDL_KEYDOWN, c.code);
        world.Step();
        EXPECT_TRUE(Input::GetKeyDown(c.key));
        EXPECT_EQ(Input::GetAxis(c.axis), c.value);
        // Arrow and letter keys move the plain axes only; these two must stay at rest.
        EXPECT_EQ(Input::GetAxis("Joy LStick_H"), 0);
        EXPECT_EQ(Input::GetAxis("DpadHorizontal"), 0);
        PushKey(SDL_KEYUP, c.code);
        world.Step();
        EXPECT_TRUE(Input::GetKeyUp(c.key));
        EXPECT_EQ(Input::GetAxis(c.axis), 0);
    }
}

TEST_F(SdlBackendTest, TypedTextWithBackspaceAndReturnIsTheFramesInputString) {
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    text.text.windowID = SDL_GetWindowID(backend->window());
    SDL_strlcpy(text.text.text, "h\xC3\xA9", sizeof text.text.text);
    ASSERT_EQ(SDL_PushEvent(&text), 1);
    // The symbol is given for these two keys, which send no text event of their own here; they
    // must appear in the string as \b and \n, after the text queued before them.
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE);
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_RETURN, SDLK_RETURN);
    world.Step();
    EXPECT_EQ(Input::inputString(), "h\xC3\xA9\b\n");
    // A frame without typing empties the string, so nothing is read twice.
    world.Step();
    EXPECT_EQ(Input::inputString(), "");
}

TEST_F(SdlBackendTest, TheScreenSaverIsHeldOffWhileTheScreenMustNeverSleep) {
    world.Step();
    EXPECT_TRUE(SDL_IsScreenSaverEnabled()) << "the system's setting by default";
    Screen::SetSleepTimeout(SleepTimeout::NeverSleep);
    // The new timeout has to reach SDL within one frame.
    world.Step();
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
    Screen::SetSleepTimeout(SleepTimeout::SystemSetting);
    world.Step();
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());
}

TEST_F(SdlBackendTest, TheWheelAndATouchpadsFineStepsScrollTheListUnderTheMouse) {
    struct Case {
        const char* what;
        const char* over;
        std::vector<Vector2> turns; // one wheel event each, in one frame
        float contentY;             // canvas units
    };
    // One notch moves the content 120 units: two give 240, and the fine steps 0.3 + 0.2 + 0.5 make
    // one notch, 120. Turning away at the top would lead to -240 but must end at 0.
    const Case cases[] = {
        {"two notches towards the user", "Row", {{0, -1}, {0, -1}}, 240},
        {"a touchpad's two-finger scroll, finely stepped", "List", {{0, -0.3f}, {0, -0.2f}, {0, -0.5f}}, 120},
        {"away from the user at the top", "List", {{0, 2}}, 0},
        {"over another control", "Play", {{0, -3}}, 0},
    };
    for (const Case& c : cases) {
        RectTransform* content = MakeList();
        const Vector2 at = WindowPoint(c.over);
        for (Vector2 turn : c.turns)
            PushWheel(at, turn);
        // The first frame takes in the turns; the second shows that the scroll delta has gone back
        // to zero.
        world.Step(2);
        EXPECT_NEAR(content->anchoredPosition().y, c.contentY, 1e-3f) << c.what;
        EXPECT_EQ(Input::mouseScrollDelta(), Vector2::zero) << "a turn counts in one frame: " << c.what;
        EXPECT_EQ(clicks, 0) << c.what;
        // The next case builds objects of the same names, and lookups go by name, so the old list
        // is removed and a frame passes first.
        Destroy(GameObject::Find("List"));
        world.Step();
    }
}

TEST_F(SdlBackendTest, DraggingTheListWithTheMouseScrollsItWithoutAClick) {
    RectTransform* content = MakeList();
    const Vector2 start = WindowPoint("Row");
    // Screen pixels per window pixel: the window shows the screen scaled down.
    const float pixel = 1920.0f / static_cast<float>(backend->ScreenToWindow({0, 0}).y);
    Push(SDL_MOUSEBUTTONDOWN, start);
    world.Step();
    for (int i = 1; i <= 6; ++i) {
        // Six moves of 60 screen pixels, 360 in all, divided by the scale to get window pixels.
        // Subtracting from the window's y moves the mouse up.
        PushMotion(start - Vector2(0, 60.0f * static_cast<float>(i) / pixel));
        world.Step();
    }
    Push(SDL_MOUSEBUTTONUP, start - Vector2(0, 360.0f / pixel));
    world.Step(2);
    // The first 10 pixels only begin the drag; the rest moves the content up with the mouse.
    EXPECT_GT(content->anchoredPosition().y, 250.0f);
    // The content may lag behind the mouse's 360 pixels through the drag threshold and rounding,
    // but must not run ahead of it.
    EXPECT_LT(content->anchoredPosition().y, 361.0f);
    EXPECT_EQ(clicks, 0) << "a drag is no click";
}

TEST_F(SdlBackendTest, F11AndAltEnterSwitchFullScreenAndBack) {
    struct Case {
        const char* what;
        SDL_Scancode code;
        SDL_Keycode sym;
        Uint16 mod;
        bool switches;
    };
    const Case cases[] = {
        {"F11", SDL_SCANCODE_F11, SDLK_F11, KMOD_NONE, true},
        {"Alt+Enter", SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT, true},
        {"Alt+Enter on the keypad", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_RALT, true},
        {"Enter alone", SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_NONE, false},
    };
    for (const Case& c : cases) {
        // Two presses per case: the first enters full screen and the second leaves it, so the next
        // case starts in a window again.
        for (bool full : {true, false}) {
            PushKeyWith(SDL_KEYDOWN, c.code, c.sym, c.mod);
            PushKeyWith(SDL_KEYUP, c.code, c.sym, c.mod);
            world.Step();
            // SDL's desktop full screen flag contains this bit too, so the test holds for both
            // kinds of full screen.
            const bool isFull = (SDL_GetWindowFlags(backend->window()) & SDL_WINDOW_FULLSCREEN) != 0;
            EXPECT_EQ(isFull, c.switches && full) << c.what;
        }
        EXPECT_EQ(Input::inputString(), c.switches ? "" : "\n") << "the switch types no return: " << c.what;
    }
}

TEST_F(SdlBackendTest, AnyWindowShapeShowsTheWholeScreenWithBarsAndMapsThePointerThroughThem) {
    struct Case {
        int width, height;
    };
    // A wide window, a tall one and one of exactly 9:16. At 1000 x 500 the picture is about 281 x
    // 500 with bars at the sides; at 300 x 1200 it is 300 x 533 with bars above and below; 540 x
    // 960 has none.
    for (const Case& c : {Case{1000, 500}, Case{300, 1200}, Case{540, 960}}) {
        SDL_SetWindowSize(backend->window(), c.width, c.height);
        world.Step();
        // The picture keeps 9:16, centred, touching the window on its tight sides.
        const Vector2 low = backend->ScreenToWindow({0, 0}), high = backend->ScreenToWindow({1080, 1920});
        EXPECT_NEAR((high.x - low.x) / (low.y - high.y), 9.0f / 16.0f, 0.01f) << c.width << "x" << c.height;
        // Equal bars make the two edges add up to the window's width: about 359 + 641 = 1000 in
        // the wide case. The height works the same way.
        EXPECT_NEAR(low.x + high.x, static_cast<float>(c.width), 1.0f);
        EXPECT_NEAR(low.y + high.y, static_cast<float>(c.height), 1.0f);
        EXPECT_TRUE(std::abs(high.x - low.x - static_cast<float>(c.width)) < 1.0f ||
                    std::abs(low.y - high.y - static_cast<float>(c.height)) < 1.0f);
        clicks = 0;
        // Looked up again for each size, since the button's window pixel moves with the picture.
        const Vector2 at = WindowPoint("Play");
        Push(SDL_MOUSEBUTTONDOWN, at);
        world.Step();
        Push(SDL_MOUSEBUTTONUP, at);
        world.Step(2);
        EXPECT_EQ(clicks, 1) << "through the bars at " << c.width << "x" << c.height;
    }
}

TEST_F(SdlBackendTest, ClosingTheWindowQuitsAfterTheFrame) {
    SDL_Event event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
    // The frame that meets the quit event still runs to its end and returns here; the engine then
    // reports that it has quit.
    world.Step();
    EXPECT_TRUE(world.engine().hasQuit());
}

} // namespace
} // namespace engine::engine_backend_SdlBackendTest
