/*
 * Builds the object tree of the wear popup: the worn piece's texts at the top, a scrolling list of
 * pieces below them, the close button, and a comparison panel that starts hidden. Most parts are
 * registered with the screen under index constants from the popup class, which is how its code
 * finds them again. Building only lays things out and leaves the texts to be filled in later; the
 * last step gives the finished popup to the hero screen.
 */
#include "popups/inventory/HeroWearPopup.h"

#include "popups/hero/HeroPopup.h"
#include "scenes/InventoryScreens.h"
#include "scenes/StageKit.h"
#include "scenes/UiKit.h"

using engine::GameObject;
using engine::TextAnchor;
using engine::Transform;
using engine::Vector2;

namespace {

using Popup = HeroWearPopup;

const engine::Color Heading{0.7f, 0.85f, 1.0f, 1.0f};

// One half of the comparison: the piece's icon, labels, values and effects.
void BuildHalf(Popup& screen, Transform* at, int icon, int firstText) {
    // The backing gets -1 in place of an index constant. It is 20 larger than the icon, which
    // leaves a rim of 10 on each side.
    StageKit::Image(screen, -1, "IconBack", at, {0.0f, 95.0f}, {170.0f, 170.0f}, StageKit::Row);
    StageKit::Image(screen, icon, "Icon", at, {0.0f, 95.0f}, {150.0f, 150.0f});
    // The three texts take consecutive indexes from firstText, so the popup's constants must keep
    // labels, values and effects next to each other in this order for both halves.
    StageKit::Text(screen, firstText, "Labels", at, {-100.0f, -60.0f}, {200.0f, 100.0f}, 30, TextAnchor::MiddleLeft);
    StageKit::Text(screen, firstText + 1, "Values", at, {100.0f, -60.0f}, {200.0f, 100.0f}, 30,
                   TextAnchor::MiddleRight);
    StageKit::Text(screen, firstText + 2, "Effects", at, {0.0f, -165.0f}, {410.0f, 100.0f}, 26);
}

// The comparison panel: the worn piece on the left, the picked one on the right, and under them the
// wear or the take-off button. It hangs below the point it is moved to (a slot's centre), clear of
// the slot.
void BuildComparison(Popup& screen, Transform* at) {
    GameObject* panel =
        StageKit::Object(screen, Popup::ComparePanel, "ComparePanel", at, {0.0f, 0.0f}, {900.0f, 560.0f});
    // The pivot's y is 1 + 105 / 560 = 1.1875, which lies 105 above the panel's top edge. Moved to
    // a slot's centre, the panel therefore covers 105 to 665 below it. A change of the height has
    // to be made in the divisor too.
    panel->rectTransform()->SetPivot({0.5f, 1.0f + 105.0f / 560.0f});
    UiKit::Image(panel, {0.1f, 0.12f, 0.18f, 0.97f});
    GameObject* worn = UiKit::Rect("WornHalf", panel->transform(), {-225.0f, 40.0f}, {430.0f, 440.0f});
    BuildHalf(screen, worn->transform(), Popup::WornIcon, Popup::WornLabels);
    // Unlike the worn half, this one has an index, so the popup can address it as a whole. The
    // halves are 430 wide at -225 and 225, which leaves 20 between them.
    GameObject* picked = StageKit::Object(screen, Popup::PickedHalf, "PickedHalf", panel->transform(), {225.0f, 40.0f},
                                          {430.0f, 440.0f});
    BuildHalf(screen, picked->transform(), Popup::PickedIcon, Popup::PickedLabels);
    // This button and the next share one position and size, so no more than one of them should be
    // active at a time.
    StageKit::Button(screen, Popup::DoneButton, "DoneBtn", panel->transform(), {0.0f, -220.0f}, {360.0f, 96.0f}, 0, 38);
    StageKit::Button(screen, Popup::ReleaseButton, "WearReleaseBtn", panel->transform(), {0.0f, -220.0f},
                     {360.0f, 96.0f}, 12, 38);
    panel->SetActive(false);
}

} // namespace

GameObject* BuildHeroWearPopup(Transform* parent, HeroPopup* heroScreen) {
    GameObject* panel = nullptr;
    // ScreenRoot returns the component and hands back the content panel through `panel`.
    auto* screen = StageKit::ScreenRoot<HeroWearPopup>("HeroWearPopup", parent, panel, StageKit::Dim);
    GameObject* box = UiKit::Rect("Box", panel->transform(), {0.0f, -30.0f}, {1000.0f, 1560.0f});
    UiKit::Image(box, StageKit::Box);
    Transform* at = box->transform();

    // The worn piece.
    StageKit::Text(*screen, Popup::HeaderName, "WornName", at, {0.0f, 700.0f}, {920.0f, 80.0f}, 48);
    StageKit::Text(*screen, Popup::HeaderLabels, "WornLabels", at, {-200.0f, 590.0f}, {420.0f, 110.0f}, 34,
                   TextAnchor::MiddleLeft, Heading);
    StageKit::Text(*screen, Popup::HeaderValues, "WornValues", at, {200.0f, 590.0f}, {420.0f, 110.0f}, 34,
                   TextAnchor::MiddleRight);
    StageKit::Text(*screen, Popup::HeaderEffects, "WornEffects", at, {0.0f, 470.0f}, {920.0f, 100.0f}, 30);

    // The list spans y 390 to -610, between the effects text ending at 420 and the close button
    // starting at -635.
    StageKit::Scroll(*screen, "PieceList", at, {0.0f, -110.0f}, {960.0f, 1000.0f});
    screen->slotpre = BuildItemSlot;
    StageKit::Button(*screen, Popup::CancleButton, "CancleBtn", at, {0.0f, -690.0f}, {400.0f, 110.0f}, 1, 40);
    // Built after the list, so that it is the later sibling and lies over the slots.
    BuildComparison(*screen, at);
    // Without a hero screen the popup is still built, just not linked.
    if (heroScreen) heroScreen->heroWearPopup = engine::Ref<HeroWearScreen>(screen);
    return screen->gameObject();
}
