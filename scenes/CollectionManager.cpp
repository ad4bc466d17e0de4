/*
 * Builds the collection popup and one slot of its list. The popup receives the slot builder
 * through slotpre, and each slot has a claim button with a notice badge, plus a cover that can
 * take the button's place. Presses of the close and claim buttons go through listeners straight to
 * methods of the screen and the slot, so these buttons are given no index.
 */
#include "popups/collection/CollectionManager.h"

#include "popups/collection/CollectionSlot.h"
#include "scenes/MainScene/MainSceneKit.h"
#include "scenes/PartyScreens.h"
#include "scenes/StageKit.h"
#include "scenes/UiKit.h"

using engine::GameObject;
using engine::TextAnchor;
using engine::Transform;
using engine::Vector2;

namespace {

const engine::Color Gold{1.0f, 0.85f, 0.4f, 1.0f};
const engine::Color Heading{0.7f, 0.85f, 1.0f, 1.0f};
constexpr Vector2 SlotSize{920.0f, 260.0f};
constexpr Vector2 ClaimSize{190.0f, 110.0f};
// Shared by the claim button and its cover, so the cover hides the button exactly. The right edge
// is at 335 + 95 = 430, 30 inside the slot's edge at 460.
constexpr Vector2 ClaimAt{335.0f, -55.0f};

// Passes -1 to StageKit and stores the text in slot.texts itself, so these indexes are separate
// from the ones StageKit is given. The index must lie within texts, as the assignment does not
// extend it.
engine::Text* SlotText(CollectionSlot& slot, int index, const char* name, Vector2 position, Vector2 size, int fontSize,
                       TextAnchor alignment, engine::Color color = engine::Color::white) {
    engine::Text* text = StageKit::Text(slot, -1, name, slot.transform(), position, size, fontSize, alignment, color);
    slot.texts[static_cast<std::size_t>(index)] = text;
    return text;
}

} // namespace

GameObject* BuildCollectionManager(Transform* parent) {
    GameObject* panel = nullptr;
    auto* screen = StageKit::ScreenRoot<CollectionManager>("CollectionManager", parent, panel, StageKit::Dim);
    GameObject* box = UiKit::Rect("Box", panel->transform(), {0.0f, 0.0f}, {1000.0f, 1640.0f});
    UiKit::Image(box, StageKit::Box);
    Transform* at = box->transform();
    StageKit::Text(*screen, 0, "Title", at, {0.0f, 740.0f}, {800.0f, 96.0f}, 54);
    StageKit::Scroll(*screen, "CollectionList", at, {0.0f, -10.0f}, {960.0f, 1340.0f});
    screen->slotpre = BuildCollectionSlot;
    // The close button is wired to the close itself; the collection has no presses of its own.
    engine::Button* close = StageKit::Button(*screen, -1, "CollectionCloseBtn", at, {0.0f, -740.0f}, {420.0f, 110.0f},
                                             1, 44);
    // Tested at each press, so the listener does nothing once the screen is destroyed.
    const engine::Ref<CollectionManager> owner(screen);
    close->onClick.AddListener([owner] {
        if (owner) owner->SetClosePopUp(0);
    });
    return screen->gameObject();
}

GameObject* BuildCollectionSlot(Transform* parent) {
    GameObject* root = StageKit::SlotRoot("CollectionSlot", parent, SlotSize);
    auto* slot = root->AddComponent<CollectionSlot>();
    Transform* at = root->transform();
    // The box is 200 square and the picture over it 180, which leaves a frame of 10.
    UiKit::Image(UiKit::Rect("PictureBox", at, {-355.0f, 0.0f}, {200.0f, 200.0f}), StageKit::Box)->raycastTarget =
        false;
    slot->unitImage = StageKit::Image(*slot, -1, "UnitImage", at, {-355.0f, 0.0f}, {180.0f, 180.0f});
    SlotText(*slot, CollectionSlot::NameText, "Name", {-20.0f, 88.0f}, {430.0f, 56.0f}, 38, TextAnchor::MiddleLeft);
    SlotText(*slot, CollectionSlot::HpText, "Hp", {335.0f, 88.0f}, {190.0f, 56.0f}, 36, TextAnchor::MiddleRight, Gold);
    SlotText(*slot, CollectionSlot::AttackTypeText, "AttackType", {-60.0f, 36.0f}, {350.0f, 44.0f}, 28,
             TextAnchor::MiddleLeft, Heading);
    slot->typeIconImage = StageKit::Image(*slot, -1, "TypeIcon", at, {150.0f, 36.0f}, {48.0f, 48.0f});
    SlotText(*slot, CollectionSlot::DescriptionText, "Description", {-20.0f, -62.0f}, {430.0f, 120.0f}, 28,
             TextAnchor::UpperLeft);

    engine::Button* claim = StageKit::Button(*slot, -1, "ClaimBtn", at, ClaimAt, ClaimSize, 0, 36);
    slot->claimBtn = claim->gameObject();
    const engine::Ref<CollectionSlot> owner(slot);
    claim->onClick.AddListener([owner] {
        if (owner) owner->GetJem();
    });
    // A child of the claim button, so it is hidden whenever the button is.
    slot->noticeObject.emplace_back(MainSceneKit::Badge("Badge", claim->transform()));
    // The cover lies over the claim button and takes its presses.
    GameObject* cover = UiKit::Rect("ClaimOffBtn", at, ClaimAt, ClaimSize);
    UiKit::Image(cover, {0.1f, 0.1f, 0.13f, 1.0f});
    StageKit::Text(*slot, 1, "Text", cover->transform(), {0.0f, 0.0f}, ClaimSize, 30, TextAnchor::MiddleCenter,
                   {0.7f, 0.7f, 0.75f, 1.0f});
    // Starts hidden, which leaves the claim button in reach until the cover is switched on.
    cover->SetActive(false);
    slot->claimOffBtn = cover;
    return root;
}
