#pragma once

#include "Runtime/Teacher/Teacher.h"

#include <string>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace KesUtil::Teacher {
class TeacherController;
}

namespace KesUtil::TouchNotifier {
class TouchNotifier;
}

// A lobby screen under the guide overlay, on one camera canvas of 1080 x 1920 whose world units are
// the main camera's (100 pixels a unit, (0, 0) at the centre): the screen "Lobby" with its
// "BattleButton" (bottom centre) and "ShopButton" (left), and the scene's touch notifier "Touch".
// The overlay "GuideOverlay" holds "Dimmed" (full screen, its button wired to NextStep),
// "Spotlight0" and "Spotlight1", the "Pointer" hand, the "Title", the "DescriptionBack" with its
// "Description", and the "ContinueButton" (wired to NextStep) with its "ContinueText"; its dotted
// lines are world objects of their own, "GuideOverlayLine0" and "GuideOverlayLine1" (each with its
// "Arrow" head).
struct GuideOverlayScene {
    engine::Transform* canvas = nullptr;
    KesUtil::Teacher::TeacherController* overlay = nullptr;
    KesUtil::TouchNotifier::TouchNotifier* touch = nullptr;
    engine::GameObject* battleButton = nullptr;
    engine::GameObject* shopButton = nullptr;
};

GuideOverlayScene BuildGuideOverlayScene();
// An overlay of that name on the canvas, in front of what is there, simulating on `touch`.
KesUtil::Teacher::TeacherController*
BuildGuideOverlay(engine::Transform* canvas, KesUtil::TouchNotifier::TouchNotifier* touch, const std::string& name);

// The texts of the lobby guide.
struct GuideTexts {
    std::string title, description, next;
};

// A guide through the lobby: the layer dims, the pointer pops up on the battle button under a
// spotlight, a dotted line runs from the description to it, the title and the description show and
// the guide waits for the continue button; then it moves to the shop button, taps it (simulated),
// lights it and waits for a tap on the dimmed layer, then hides the pointer and clears the layer.
KesUtil::Teacher::Teacher::Scenario LobbyGuide(const GuideOverlayScene& scene, const GuideTexts& texts);
