/*
 * Moves this object's rectangle to the spot that covers the fewest visible controls and texts.
 * LateUpdate decides when to look and Place does the work: it measures the rectangle at each spot,
 * gathers the elements near any spot that a raycast finds uncovered, and counts the overlaps per
 * spot. All boxes are in screen coordinates, so elements of different canvases can be compared.
 */
#include "tutorial/TutorialSkipPlace.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <limits>

namespace {

struct Box {
    engine::Vector2 min, max;

    // The comparisons are strict, so boxes that only share an edge do not overlap: 0 to 10 and 10
    // to 20 are apart.
    bool Overlaps(const Box& other) const {
        return min.x < other.max.x && other.min.x < max.x && min.y < other.max.y && other.min.y < max.y;
    }
    float Area() const { return (max.x - min.x) * (max.y - min.y); }
};

// A backdrop or a full-screen catcher is no control that the skip control could hide.
constexpr float LargestElementShare = 0.25f;

Box ScreenBox(const engine::RectTransform& rect) {
    const engine::Canvas* canvas = rect.gameObject()->GetComponentInParent<engine::Canvas>();
    const engine::Camera* camera = canvas ? canvas->eventCamera() : nullptr;
    engine::Vector3 corners[4];
    rect.GetWorldCorners(corners);
    // Both corners start from a real point of the rectangle; starting from zero would stretch the
    // box to the screen's origin. A rotated rectangle gets the upright box around it.
    Box box{engine::RectTransformUtility::WorldToScreenPoint(camera, corners[0]),
            engine::RectTransformUtility::WorldToScreenPoint(camera, corners[0])};
    for (const engine::Vector3& corner : corners) {
        const engine::Vector2 at = engine::RectTransformUtility::WorldToScreenPoint(camera, corner);
        box.min = engine::Vector2::Min(box.min, at);
        box.max = engine::Vector2::Max(box.max, at);
    }
    return box;
}

// The same object, or one inside the other (a text on its button or panel).
bool Related(const engine::Transform& a, const engine::Transform& b) {
    return &a == &b || a.IsChildOf(&b) || b.IsChildOf(&a);
}

} // namespace

void TutorialSkipPlace::LateUpdate() {
    const bool shown = control && control->activeInHierarchy();
    const bool appeared = shown && !wasShown;
    wasShown = shown;
    if (!shown) return;
    // An appearance is looked at in the same frame. After that the counter runs from 10 down to 0,
    // so the next looks come 10 and 20 frames later.
    if (!appeared && --framesToLook > 0) return;
    framesToLook = FramesBetweenLooks;
    Place();
}

void TutorialSkipPlace::Place() {
    engine::RectTransform* own = gameObject()->rectTransform();
    if (!own || spots.empty()) return;
    const engine::Transform* frameRoot = frame.get();
    const float screenArea = static_cast<float>(engine::Screen::width()) * static_cast<float>(engine::Screen::height());
    // What the player sees beneath the frame: controls and texts that are the topmost at their centre
    // (or lie on the topmost, such as a text on its panel).
    std::vector<Box> seen;
    const auto consider = [&](const engine::RectTransform* rect) {
        if (!rect) return;
        if (frameRoot && (rect->transform() == frameRoot || rect->transform()->IsChildOf(frameRoot))) return;
        const Box box = ScreenBox(*rect);
        // Collapsed rectangles go, and so do those above a quarter of the screen. On a screen of
        // 1000 by 2000 the limit is 500,000, so a panel of 1000 by 600 is left out.
        if (box.Area() <= 0.0f || box.Area() > LargestElementShare * screenArea) return;
        const engine::Vector2 centre = (box.min + box.max) * 0.5f;
        // Hits on the tutorial frame are passed over, and the first other hit decides alone
        // because of the break. An element under a foreign panel, or with no hit at its centre, is
        // not counted.
        for (const engine::RaycastResult& hit : engine::EventSystem::Current().RaycastAll(centre)) {
            const engine::Transform* at = hit.gameObject->transform();
            if (frameRoot && (at == frameRoot || at->IsChildOf(frameRoot))) continue;
            if (Related(*at, *rect->transform())) seen.push_back(box);
            break;
        }
    };
    // The rectangle is really moved to the spot, measured and put back, so its parents and canvas
    // are taken into account and measuring leaves no trace in its position.
    const auto spotBox = [&](engine::Vector2 spot) {
        const engine::Vector2 was = own->anchoredPosition();
        own->SetAnchoredPosition(spot);
        const Box box = ScreenBox(*own);
        own->SetAnchoredPosition(was);
        return box;
    };
    std::vector<Box> spotBoxes;
    for (engine::Vector2 spot : spots)
        spotBoxes.push_back(spotBox(spot));
    // This filter spares the raycast for elements that no spot could cover and that would not
    // change a count.
    const auto nearAnySpot = [&](const engine::RectTransform* rect) {
        if (!rect) return false;
        const Box box = ScreenBox(*rect);
        return std::any_of(spotBoxes.begin(), spotBoxes.end(), [&](const Box& s) { return s.Overlaps(box); });
    };
    // Controls and texts are gathered separately, so a button and its label can count as two
    // covered elements.
    for (const engine::Selectable* selectable : engine::FindObjectsOfType<engine::Selectable>())
        if (selectable->isActiveAndEnabled() && nearAnySpot(selectable->gameObject()->rectTransform()))
            consider(selectable->gameObject()->rectTransform());
    for (const engine::Text* text : engine::FindObjectsOfType<engine::Text>())
        if (text->isActiveAndEnabled() && !text->text.empty() && text->color.a > 0.0f &&
            nearAnySpot(text->gameObject()->rectTransform()))
            consider(text->gameObject()->rectTransform());

    std::size_t best = 0;
    std::size_t fewest = std::numeric_limits<std::size_t>::max();
    for (std::size_t i = 0; i < spotBoxes.size() && fewest > 0; ++i) {
        const auto covered = static_cast<std::size_t>(
            std::count_if(seen.begin(), seen.end(), [&](const Box& box) { return box.Overlaps(spotBoxes[i]); }));
        // Only a smaller count replaces the best spot, so a tie goes to the earlier one: counts of
        // 2, 1 and 1 choose the second spot. A count of 0 ends the loop.
        if (covered < fewest) fewest = covered, best = i;
    }
    if (own->anchoredPosition() != spots[best]) own->SetAnchoredPosition(spots[best]);
}
