/*
 * Builds the reward slot in any size, the reward list popup that uses it and two screens that have
 * only a dialog. A slot is laid out once for RewardSlotSize, and SlotScale converts each position,
 * size and font to the size asked for. Lists take a slot builder with only a parent, either the
 * plain overload or one from RewardSlotOfSize; fixed layouts call PlaceRewardSlot, which also
 * centres the anchors.
 */
#include "popups/shop/RewardPopup.h"

#include "popups/shop/MembershipPopup.h"
#include "popups/shop/RewardSlot.h"
#include "popups/shop/SeasonPartyPopup.h"
#include "scenes/MainScene/MainSceneKit.h"
#include "scenes/ShopScreens.h"
#include "scenes/StageKit.h"
#include "scenes/UiKit.h"

#include <algorithm>
#include <cmath>
#include <string>

using engine::GameObject;
using engine::TextAnchor;
using engine::Transform;
using engine::Vector2;

namespace {

const engine::Color Highlight{1.0f, 0.82f, 0.3f, 0.9f};
const engine::Color Gold{1.0f, 0.85f, 0.4f, 1.0f};

// The slot's parts as laid out at RewardSlotSize, scaled to the size asked for.
struct SlotScale {
    // The size asked for divided by RewardSlotSize on each axis; {1, 1} keeps the layout
    // unchanged.
    Vector2 factor;

    // Used for sizes as well as positions, since both scale by the same factors.
    Vector2 At(Vector2 position) const { return {position.x * factor.x, position.y * factor.y}; }
    // Takes the smaller factor so that the text fits both ways, rounds to the nearest whole size
    // and stays at 1 or more. With factors 0.5 and 0.75 a font of 32 becomes 16.
    int Font(int size) const {
        return std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * std::min(factor.x, factor.y))));
    }
};

engine::GameObject* Mark(RewardSlot& slot, int index, const std::string& name, Transform* at, Vector2 position,
                         Vector2 size, const char* picture) {
    GameObject* mark = StageKit::Object(slot, index, name, at, position, size);
    // The picture is a file name below "Sprites/Shop/". The mark takes no taps, so it cannot block
    // the slot's button, and it starts hidden.
    UiKit::Image(mark, engine::Color::white, std::string("Sprites/Shop/") + picture)->raycastTarget = false;
    mark->SetActive(false);
    return mark;
}

// A screen with no behaviour of its own: its dialog, hidden.
template <class Screen> GameObject* EmptyScreen(const std::string& name, Transform* parent) {
    GameObject* root = UiKit::Fill(name, parent);
    // Any component with a popuppanel member that accepts the dialog can be used as Screen. The
    // root itself is left active.
    root->AddComponent<Screen>()->popuppanel = MainSceneKit::Dialog(name + "Panel", root->transform(), {900.0f, 700.0f});
    return root;
}

} // namespace

// The parts are made from back to front, as siblings under a transparent root.
GameObject* BuildRewardSlot(Transform* parent, Vector2 size) {
    const SlotScale s{{size.x / RewardSlotSize.x, size.y / RewardSlotSize.y}};
    GameObject* root = StageKit::SlotRoot("RewardSlot", parent, size, {0.0f, 0.0f, 0.0f, 0.0f});
    auto* slot = root->AddComponent<RewardSlot>();
    Transform* at = root->transform();
    // Behind the frame, the tier highlight rims it.
    GameObject* highlight = StageKit::Object(*slot, RewardSlot::TierHighlight, "TierHighlight", at, s.At({0.0f, 30.0f}),
                                             s.At({224.0f, 224.0f}));
    UiKit::Image(highlight, Highlight)->raycastTarget = false;
    highlight->SetActive(false);
    // At the base size the frame is 204 wide over a highlight of 224, so a rim of 10 shows on each
    // side when the highlight is on.
    StageKit::Image(*slot, RewardSlot::FrameImage, "Frame", at, s.At({0.0f, 30.0f}), s.At({204.0f, 204.0f}));
    // Keeping the aspect matters here because the two scale factors may differ and would otherwise
    // stretch the icon.
    StageKit::Image(*slot, RewardSlot::IconImage, "Icon", at, s.At({0.0f, 30.0f}), s.At({150.0f, 150.0f}))
        ->preserveAspect = true;
    Mark(*slot, RewardSlot::UnlockMark, "UnlockMark", at, s.At({-74.0f, 104.0f}), s.At({60.0f, 60.0f}),
         "UI_HeroUnlock");
    Mark(*slot, RewardSlot::UnlockMark2, "UnlockMark2", at, s.At({74.0f, 104.0f}), s.At({60.0f, 60.0f}), "UI_NewHero");
    StageKit::Text(*slot, RewardSlot::CountText, "Count", at, s.At({36.0f, -50.0f}), s.At({124.0f, 44.0f}), s.Font(32),
                   TextAnchor::MiddleRight, Gold);
    StageKit::Text(*slot, RewardSlot::NameText, "Name", at, s.At({0.0f, -110.0f}), s.At({236.0f, 60.0f}), s.Font(24));
    // Made last and in the full, unscaled `size`, so it covers the whole slot and takes a tap on
    // any part of it. Its image is made clear to let the parts below show through.
    engine::Button* press = StageKit::Button(*slot, 0, "RewardSlotBtn", at, {0.0f, 0.0f}, size, -1);
    press->GetComponent<engine::Image>()->color = engine::Color::clear;
    return root;
}

GameObject* BuildRewardSlot(Transform* parent) {
    return BuildRewardSlot(parent, RewardSlotSize);
}

GameObject* PlaceRewardSlot(Transform* parent, Vector2 position) {
    return PlaceRewardSlot(parent, position, RewardSlotSize);
}

GameObject* PlaceRewardSlot(Transform* parent, Vector2 position, Vector2 size) {
    GameObject* slot = BuildRewardSlot(parent, size);
    engine::RectTransform* rect = slot->rectTransform();
    // Moves the anchors to the centre before the position is set, so that `position` counts from
    // the parent's centre.
    rect->SetAnchorMin(UiKit::Centre);
    rect->SetAnchorMax(UiKit::Centre);
    rect->SetAnchoredPosition(position);
    return slot;
}

engine::Template RewardSlotOfSize(Vector2 size) {
    // The size is captured by value, so the template can outlive this call.
    return [size](Transform* parent) { return BuildRewardSlot(parent, size); };
}

GameObject* BuildRewardPopup(Transform* parent) {
    GameObject* root = UiKit::Fill("RewardPopup", parent);
    auto* screen = root->AddComponent<RewardPopup>();
    GameObject* panel = MainSceneKit::Dialog("RewardPopupPanel", root->transform(), {960.0f, 1320.0f});
    screen->popuppanel = panel;
    Transform* box = MainSceneKit::BoxOf(panel);
    StageKit::Text(*screen, 0, "Title", box, {0.0f, 560.0f}, {860.0f, 100.0f}, 60);
    StageKit::Scroll(*screen, "RewardList", box, {0.0f, 10.0f}, {880.0f, 940.0f});
    // BuildRewardSlot is overloaded; the cast picks the form that takes only a parent.
    screen->slotpre = static_cast<GameObject* (*)(Transform*)>(BuildRewardSlot);
    StageKit::Button(*screen, 0, "DoneBtn", box, {0.0f, -560.0f}, {420.0f, 120.0f}, 1);
    return root;
}

GameObject* BuildSeasonPartyPopup(Transform* parent) {
    return EmptyScreen<SeasonPartyPopup>("SeasonPartyPopup", parent);
}

GameObject* BuildMembershipPopup(Transform* parent) {
    return EmptyScreen<MembershipPopup>("MembershipPopup", parent);
}
