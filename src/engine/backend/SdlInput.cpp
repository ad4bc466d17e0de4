/*
 * Turns SDL's event queue and device state into one RawInput per call of Read. Read first moves
 * the held keys, buttons and fingers on to the next sample, then drains the queue through Handle,
 * which records presses, positions, text and scrolling in the members. The snapshot is built from
 * those members, and ReadDevices adds sticks, pads and joystick buttons by asking SDL for their
 * current state. Since Read polls the queue itself, any other code that polls would take events
 * away from it.
 */
#include "engine/backend/SdlInput.h"

#include "engine/backend/ScreenMapping.h"
#include "engine/backend/WindowPresenter.h"
#include "engine/core/Engine.h"
#include "engine/core/Mathf.h"
#include "engine/io/Application.h"
#include "engine/render/Screen.h"

#include <algorithm>
#include <set>

namespace engine {

namespace {

struct KeyRow {
    SDL_Scancode scancode;
    KeyCode key;
};

// Matched by scancode, that is by a key's place on the keyboard, so W, A, S and D keep their
// arrangement on other layouts. Two rows may lead to the same key code, as the two Return rows do.
constexpr KeyRow Keys[] = {
    {SDL_SCANCODE_ESCAPE, KeyCode::Escape},
    {SDL_SCANCODE_RETURN, KeyCode::Return},
    {SDL_SCANCODE_KP_ENTER, KeyCode::Return},
    {SDL_SCANCODE_SPACE, KeyCode::Space},
    {SDL_SCANCODE_BACKSPACE, KeyCode::Backspace},
    {SDL_SCANCODE_UP, KeyCode::UpArrow},
    {SDL_SCANCODE_DOWN, KeyCode::DownArrow},
    {SDL_SCANCODE_LEFT, KeyCode::LeftArrow},
    {SDL_SCANCODE_RIGHT, KeyCode::RightArrow},
    {SDL_SCANCODE_A, KeyCode::A},
    {SDL_SCANCODE_D, KeyCode::D},
    {SDL_SCANCODE_S, KeyCode::S},
    {SDL_SCANCODE_W, KeyCode::W},
    {SDL_SCANCODE_Q, KeyCode::Q},
    {SDL_SCANCODE_Z, KeyCode::Z},
};

struct KeyAxis {
    const char* name;
    KeyCode negative[2];
    KeyCode positive[2];
};

constexpr KeyAxis KeyAxes[] = {
    {"Horizontal", {KeyCode::LeftArrow, KeyCode::A}, {KeyCode::RightArrow, KeyCode::D}},
    {"Vertical", {KeyCode::DownArrow, KeyCode::S}, {KeyCode::UpArrow, KeyCode::W}},
};

// Counts on the enumerators from JoystickButton0 to JoystickButton15 being consecutive;
// ReadDevices also adds a button's index to the first one.
constexpr int JoystickButtons =
    static_cast<int>(KeyCode::JoystickButton15) - static_cast<int>(KeyCode::JoystickButton0) + 1;

// The stronger of two readings, so that several devices do not cancel each other out.
float Stronger(float a, float b) {
    // Compares by size and keeps the sign: -0.8 and 0.5 give -0.8. On a tie the first reading
    // stays.
    return Mathf::Abs(b) > Mathf::Abs(a) ? b : a;
}

float Stick(Sint16 value) {
    // SDL's range is lopsided: -32768 / 32767 falls just below -1, and the clamp brings it back.
    return Mathf::Clamp(static_cast<float>(value) / 32767.0f, -1.0f, 1.0f);
}

bool IsReturn(const SDL_Keysym& key) {
    return key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER;
}

bool TogglesFullScreen(const SDL_KeyboardEvent& key) {
    // Repeats are refused, or holding the keys down would flip the window back and forth.
    if (key.type != SDL_KEYDOWN || key.repeat) return false;
    return key.keysym.scancode == SDL_SCANCODE_F11 || (IsReturn(key.keysym) && (key.keysym.mod & KMOD_ALT));
}

// A touchpad's fingers lie on the pad, not on the screen.
bool OnTouchpad(SDL_TouchID device) {
    const SDL_TouchDeviceType type = SDL_GetTouchDeviceType(device);
    return type == SDL_TOUCH_DEVICE_INDIRECT_ABSOLUTE || type == SDL_TOUCH_DEVICE_INDIRECT_RELATIVE;
}

} // namespace

SdlInput::SdlInput(SDL_Window* window) : window(window) {
    // SDL also queues an added event for each device that is already connected, so Handle opens
    // those the same way as ones plugged in later.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK);
}

SdlInput::~SdlInput() {
    for (auto& [id, controller] : controllers)
        SDL_GameControllerClose(controller);
    for (auto& [id, joystick] : joysticks)
        SDL_JoystickClose(joystick);
}

Vector2 SdlInput::WindowToScreen(float x, float y) const {
    int width = 0, height = 0;
    // Asked for on each call, so that points stay right after a resize.
    SDL_GetWindowSize(window, &width, &height);
    const ScreenMapping mapping({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())},
                                {static_cast<float>(width), static_cast<float>(height)});
    return mapping.TargetToScreen({x, y});
}

int SdlInput::FreeFingerId() const {
    std::set<int> taken;
    // Read reports the held left button as finger 0, so a new touch must not take that id.
    if (mouseButtons[0].down) taken.insert(0);
    for (const auto& [sdlId, finger] : fingers)
        taken.insert(finger.id);
    // The lowest free id wins: with the mouse held and a finger on 1, the next finger gets 2. A
    // lifted finger keeps its id until Read erases its entry.
    int id = 0;
    while (taken.count(id))
        ++id;
    return id;
}

void SdlInput::Handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        Application::Quit();
        break;
    case SDL_WINDOWEVENT:
        // Window events can arrive when there is no current engine.
        if (Engine* engine = Engine::CurrentOrNull()) {
            if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) engine->SetPaused(true);
            if (event.window.event == SDL_WINDOWEVENT_RESTORED) engine->SetPaused(false);
        }
        break;
    case SDL_MOUSEMOTION:
        // Mouse events that SDL makes up from touches are dropped here and below, as the touch
        // already arrives as a finger.
        if (event.motion.which != SDL_TOUCH_MOUSEID)
            mouse = WindowToScreen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (event.button.which == SDL_TOUCH_MOUSEID) break;
        // SDL numbers the buttons left, middle, right, while the array holds left, right, middle,
        // so they are mapped by name. Other buttons give -1 and are ignored.
        const int index = event.button.button == SDL_BUTTON_LEFT     ? 0
                          : event.button.button == SDL_BUTTON_RIGHT  ? 1
                          : event.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                     : -1;
        if (index < 0) break;
        // The click carries its own position, so the press lands there even if no motion event
        // came before it.
        mouse = WindowToScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
        event.type == SDL_MOUSEBUTTONDOWN ? mouseButtons[index].Press() : mouseButtons[index].Release();
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        if (OnTouchpad(event.tfinger.touchId)) break;
        int width = 0, height = 0;
        SDL_GetWindowSize(window, &width, &height);
        // SDL gives finger positions as fractions of the window: 0.5 across a window 540 wide is
        // 270.
        const Vector2 at =
            WindowToScreen(event.tfinger.x * static_cast<float>(width), event.tfinger.y * static_cast<float>(height));
        auto found = fingers.find(event.tfinger.fingerId);
        if (found == fingers.end()) {
            // Only a touch down starts a finger; a motion or lift of one that is not tracked is
            // ignored.
            if (event.type != SDL_FINGERDOWN) break;
            found = fingers.emplace(event.tfinger.fingerId, Finger{FreeFingerId(), at, {}}).first;
        }
        found->second.position = at;
        if (event.type == SDL_FINGERDOWN) found->second.held.Press();
        // The entry is not erased here; Read does that after moving it on to the next sample.
        if (event.type == SDL_FINGERUP) found->second.held.Release();
        break;
    }
    case SDL_MOUSEWHEEL:
        if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
        mouse = WindowToScreen(static_cast<float>(event.wheel.mouseX), static_cast<float>(event.wheel.mouseY));
        // Summed, as several wheel events can arrive between two reads.
        scroll += Vector2(event.wheel.preciseX, event.wheel.preciseY);
        break;
    case SDL_TEXTINPUT:
        typed += event.text.text;
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Leaves before the key handling below, so Alt+Return does not also type a line break or
        // press Return.
        if (TogglesFullScreen(event.key)) {
            WindowPresenter::ToggleFullScreen(window);
            break;
        }
        // SDL's text events do not carry Backspace or Return, so they are added to the text as
        // control characters. Key repeats add them again, as a text field expects.
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_BACKSPACE) typed += '\b';
        if (event.type == SDL_KEYDOWN && IsReturn(event.key.keysym)) typed += '\n';
        for (const KeyRow& row : Keys) {
            if (row.scancode != event.key.keysym.scancode) continue;
            Held& key = keys[static_cast<size_t>(row.key)];
            event.type == SDL_KEYDOWN ? key.Press() : key.Release();
        }
        break;
    case SDL_CONTROLLERDEVICEADDED:
        // In an added event `which` is a device index, but in a removed event it is an instance
        // id. The map is therefore keyed by the instance id taken from the opened device.
        // Joysticks below work the same way.
        if (SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which))
            controllers[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller))] = controller;
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        if (auto found = controllers.find(event.cdevice.which); found != controllers.end()) {
            SDL_GameControllerClose(found->second);
            controllers.erase(found);
        }
        break;
    case SDL_JOYDEVICEADDED:
        // A game controller raises the joystick event as well; skipping it here keeps it from
        // being opened and read twice.
        if (!SDL_IsGameController(event.jdevice.which))
            if (SDL_Joystick* joystick = SDL_JoystickOpen(event.jdevice.which))
                joysticks[SDL_JoystickInstanceID(joystick)] = joystick;
        break;
    case SDL_JOYDEVICEREMOVED:
        if (auto found = joysticks.find(event.jdevice.which); found != joysticks.end()) {
            SDL_JoystickClose(found->second);
            joysticks.erase(found);
        }
        break;
    default:
        break;
    }
}

void SdlInput::ReadDevices(RawInput& raw) const {
    float stick = 0, dpad = 0;
    // Only sets entries to true, so the buttons of several devices add up. Indices are the
    // joystick's own, also for game controllers, and those past the last key code are left out.
    auto buttons = [&](SDL_Joystick* joystick) {
        const int count = std::min(JoystickButtons, SDL_JoystickNumButtons(joystick));
        for (int i = 0; i < count; ++i)
            if (SDL_JoystickGetButton(joystick, i))
                raw.keys[static_cast<size_t>(KeyCode::JoystickButton0) + static_cast<size_t>(i)] = true;
    };
    for (const auto& [id, controller] : controllers) {
        stick = Stronger(stick, Stick(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX)));
        // Right minus left gives 1, 0 or -1, and 0 when both are down.
        dpad = Stronger(dpad,
                        static_cast<float>(SDL_GameControllerGetButton(controller, SDL_CONTROLLER_BUTTON_DPAD_RIGHT) -
                                           SDL_GameControllerGetButton(controller, SDL_CONTROLLER_BUTTON_DPAD_LEFT)));
        buttons(SDL_GameControllerGetJoystick(controller));
    }
    for (const auto& [id, joystick] : joysticks) {
        // Plain joysticks have no named controls, so the first axis and the first hat are used
        // where the device has them.
        if (SDL_JoystickNumAxes(joystick) > 0) stick = Stronger(stick, Stick(SDL_JoystickGetAxis(joystick, 0)));
        if (SDL_JoystickNumHats(joystick) > 0) {
            const Uint8 hat = SDL_JoystickGetHat(joystick, 0);
            dpad = Stronger(dpad, static_cast<float>((hat & SDL_HAT_RIGHT ? 1 : 0) - (hat & SDL_HAT_LEFT ? 1 : 0)));
        }
        buttons(joystick);
    }
    raw.axes["Joy LStick_H"] = stick;
    raw.axes["DpadHorizontal"] = dpad;
}

RawInput SdlInput::Read(int) {
    // Must come before the events are handled, so that the presses and releases polled below
    // belong to the new sample.
    for (Held& key : keys)
        key.NextSample();
    for (Held& button : mouseButtons)
        button.NextSample();
    for (auto it = fingers.begin(); it != fingers.end();) {
        it->second.held.NextSample();
        // Erasing returns the next iterator, so the loop goes on without touching the removed
        // entry.
        it = it->second.held.down ? std::next(it) : fingers.erase(it);
    }
    SDL_Event event;
    while (SDL_PollEvent(&event))
        Handle(event);

    RawInput raw;
    raw.typed = std::move(typed);
    // A moved-from string has no specified content, so it is emptied explicitly before the next
    // sample's text is added.
    typed.clear();
    raw.mousePosition = mouse;
    raw.mouseScrollDelta = scroll;
    scroll = Vector2::zero;
    for (size_t i = 0; i < keys.size(); ++i)
        raw.keys[i] = keys[i].down;
    for (size_t i = 0; i < mouseButtons.size(); ++i)
        raw.mouseButtons[i] = mouseButtons[i].down;
    // The left button doubles as a finger at the mouse position.
    if (mouseButtons[0].down) raw.fingers.push_back({0, mouse, false});
    for (const auto& [sdlId, finger] : fingers)
        if (finger.held.down) raw.fingers.push_back({finger.id, finger.position, false});
    // Works on `raw.keys`, so the keys must be copied first. Either key of a pair counts once:
    // Left with A gives -1, and Left with D gives 0.
    for (const KeyAxis& axis : KeyAxes) {
        auto held = [&](const KeyCode(&keyCodes)[2]) {
            return std::any_of(std::begin(keyCodes), std::end(keyCodes),
                               [&](KeyCode k) { return raw.keys[static_cast<size_t>(k)]; });
        };
        raw.axes[axis.name] = static_cast<float>(held(axis.positive)) - static_cast<float>(held(axis.negative));
    }
    // Comes after the key copy above, which writes every entry of `keys` and would otherwise clear
    // joystick buttons set there.
    ReadDevices(raw);
    return raw;
}

} // namespace engine
