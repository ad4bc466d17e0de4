/*
 * Builds the offline reward screen, the quick reward panel that covers it, and the separate popup
 * listing claimed items. Each builder adds the controlling component to a full-size root, hangs a
 * dialog below it and fills the dialog's box. Texts and buttons are registered by index, which the
 * component classes must share. The offline screen also builds the claimed popup and keeps a
 * reference to it, so one call yields the linked pair.
 */
#include "popups/offline/OfflinePopupMgr.h"

#include "engine/render/ParticleSystem.h"
#include "popups/offline/OfflineRewardPopupMgr.h"
#include "popups/shop/RewardSlot.h"
#include "scenes/MainScene/MainSceneKit.h"
#include "scenes/QuestScreens.h"
#include "scenes/ShopScreens.h"
#include "scenes/StageKit.h"
#include "scenes/UiKit.h"

#include <string>

using engine::GameObject;
using engine::TextAnchor;
using engine::Transform;
using engine::Vector2;

namespace {

// Also the size of the quick panel, which has to cover the whole box.
constexpr Vector2 BoxSize{1040.0f, 1600.0f};
// The collected items, four reward slots to a row, two rows.
constexpr Vector2 ItemsSize{1000.0f, 600.0f};
// The claimed items, four to a row at 0.86 of the reward slot's size.
constexpr Vector2 ClaimedBoxSize{1040.0f, 1000.0f};

const engine::Color Gold{1.0f, 0.85f, 0.4f, 1.0f};
const engine::Color Soft{0.75f, 0.78f, 0.86f, 1.0f};

// Icon numbers passed to StageKit::GoodsIcon.
enum Goods { GoldIcon = 0, GemIcon = 1 };

engine::Image* ExperienceIcon(Transform* parent, Vector2 position, float size) {
    engine::Image* icon = UiKit::Image(UiKit::Rect("ExpIcon", parent, position, {size, size}), engine::Color::white,
                                       "Sprites/UI/UI_Exp");
    icon->raycastTarget = false;
    return icon;
}

// The gold and experience of an offer on one line: each icon with its amount.
void IncomeLine(OfflinePopupMgr& screen, Transform* parent, float y, int goldText, int expText) {
    // Used for both the offline and the quick offer; the caller's text indexes keep their amounts
    // apart. From the left, the gold icon ends at -290 and its amount runs from -280 to -40, then
    // the experience icon ends at 130 and its amount starts at 140.
    StageKit::GoodsIcon(parent, {-330.0f, y}, 80.0f, GoldIcon);
    StageKit::Text(screen, goldText, "Gold", parent, {-160.0f, y}, {240.0f, 70.0f}, 44, TextAnchor::MiddleLeft, Gold);
    ExperienceIcon(parent, {90.0f, y}, 80.0f);
    StageKit::Text(screen, expText, "Exp", parent, {260.0f, y}, {240.0f, 70.0f}, 44, TextAnchor::MiddleLeft, Gold);
}

// A button with a word over a second line (the price).
engine::Button* OfferButton(OfflinePopupMgr& screen, int index, const char* name, Transform* parent, float x,
                            int label) {
    // Created with -1 in place of a caption index, because the word is a separate text in the
    // upper half. It spans y -1 to 69, leaving the lower half free for a price line centred at
    // -40.
    engine::Button* button = StageKit::Button(screen, index, name, parent, {x, -320.0f}, {420.0f, 180.0f}, -1);
    StageKit::Text(screen, label, "Label", button->transform(), {0.0f, 34.0f}, {400.0f, 70.0f}, 44);
    return button;
}

// The quick reward over the offline screen's box: the offer's income and items, the free and the
// paid take.
void BuildQuickPanel(OfflinePopupMgr& screen, Transform* box) {
    // Same centre and size as the box, with its own background, so it hides the offline offer
    // while open.
    GameObject* panel = StageKit::Object(screen, OfflinePopupMgr::QuickPanel, "QuickPanel", box, {0.0f, 0.0f}, BoxSize);
    UiKit::Image(panel, StageKit::Box);
    Transform* at = panel->transform();
    StageKit::Text(screen, 11, "Title", at, {0.0f, 700.0f}, {700.0f, 90.0f}, 56);
    // Buttons 0 to 2 belong to the offline screen, so the panel's own start at 3.
    MainSceneKit::IconButton(&screen, 3, "CloseQuickBtn", at, {450.0f, 700.0f}, {100.0f, 100.0f}, "UI_Close");
    StageKit::Text(screen, 12, "Explain", at, {0.0f, 590.0f}, {920.0f, 80.0f}, 32, TextAnchor::MiddleCenter, Soft);
    IncomeLine(screen, at, 460.0f, OfflinePopupMgr::QuickGoldText, OfflinePopupMgr::QuickExpText);
    // Slots stand 300 apart from -300, so the third is at 300. quickItemSlots is written by index
    // and not grown, so it must already hold QuickItems places.
    for (int i = 0; i < OfflinePopupMgr::QuickItems; ++i) {
        GameObject* slot = PlaceRewardSlot(at, {-300.0f + 300.0f * static_cast<float>(i), 140.0f});
        screen.quickItemSlots[static_cast<std::size_t>(i)] = slot->GetComponent<RewardSlot>();
    }
    engine::Button* free = OfferButton(screen, 4, "BuyEnergyFree", at, -240.0f, 13);
    // The free button's second line is a registered text, which the screen can change.
    StageKit::Text(screen, 15, "Price", free->transform(), {0.0f, -40.0f}, {400.0f, 60.0f}, 38,
                   TextAnchor::MiddleCenter, Gold);
    engine::Button* paid = OfferButton(screen, 5, "BuyEnergyVel", at, 240.0f, 14);
    StageKit::GoodsIcon(paid->transform(), {-50.0f, -40.0f}, 56.0f, GemIcon);
    // The paid price is written once from QuickPrice and no reference to the label is kept here,
    // so a price that changes at run time would need a registered text instead.
    UiKit::Label(UiKit::Rect("Price", paid->transform(), {30.0f, -40.0f}, {120.0f, 60.0f}),
                 std::to_string(OfflinePopupMgr::QuickPrice), 38, TextAnchor::MiddleCenter, Gold)
        ->raycastTarget = false;
    panel->SetActive(false);
}

} // namespace

GameObject* BuildOfflineRewardPopupMgr(Transform* parent) {
    GameObject* root = UiKit::Fill("OfflineRewardPopupMgr", parent);
    auto* popup = root->AddComponent<OfflineRewardPopupMgr>();
    // The component sits on the root and not on the dialog, so switching the dialog off leaves the
    // component's own object active.
    GameObject* dialog = MainSceneKit::Dialog("OfflineRewardPopupPanel", root->transform(), ClaimedBoxSize);
    popup->popuppanel = dialog;
    Transform* box = MainSceneKit::BoxOf(dialog);
    StageKit::Text(*popup, 0, "Title", box, {0.0f, 420.0f}, {800.0f, 90.0f}, 56);
    StageKit::Scroll(*popup, "ClaimedItems", box, {0.0f, 20.0f}, {1000.0f, 640.0f});
    // The cast selects the form of BuildRewardSlot that takes only a parent. The function is
    // stored, and no slot is built at this point.
    popup->slotpre = static_cast<GameObject* (*)(Transform*)>(BuildRewardSlot);
    StageKit::Button(*popup, 0, "DoneBtn", box, {0.0f, -410.0f}, {420.0f, 120.0f}, 1);
    return root;
}

GameObject* BuildOfflinePopupMgr(Transform* parent, Transform* dialogs) {
    GameObject* root = UiKit::Fill("OfflinePopupMgr", parent);
    auto* screen = root->AddComponent<OfflinePopupMgr>();
    // Makes all TextCount places before the first text is put in by index.
    screen->textBoxes.resize(OfflinePopupMgr::TextCount);
    GameObject* dialog = MainSceneKit::Dialog("OfflinePopupPanel", root->transform(), BoxSize);
    screen->popuppanel = dialog;
    Transform* box = MainSceneKit::BoxOf(dialog);

    StageKit::Text(*screen, 1, "Title", box, {0.0f, 700.0f}, {700.0f, 90.0f}, 56);
    MainSceneKit::IconButton(screen, 0, "CloseBtn", box, {450.0f, 700.0f}, {100.0f, 100.0f}, "UI_Close");
    StageKit::Text(*screen, 2, "Explain", box, {0.0f, 600.0f}, {920.0f, 80.0f}, 32, TextAnchor::MiddleCenter, Soft);
    StageKit::Text(*screen, OfflinePopupMgr::TimeText, "Time", box, {0.0f, 500.0f}, {900.0f, 70.0f}, 44);
    StageKit::Text(*screen, 5, "MaxTime", box, {0.0f, 440.0f}, {900.0f, 50.0f}, 28, TextAnchor::MiddleCenter, Soft);
    IncomeLine(*screen, box, 340.0f, OfflinePopupMgr::GoldText, OfflinePopupMgr::ExpText);
    StageKit::Text(*screen, 9, "ItemsHeading", box, {0.0f, 245.0f}, {900.0f, 60.0f}, 36);
    // The list spans y -390 to 210, just under the heading, whose lower edge is at 215.
    StageKit::Scroll(*screen, "Items", box, {0.0f, -90.0f}, ItemsSize);
    screen->slotpre = static_cast<GameObject* (*)(Transform*)>(BuildRewardSlot);

    // The claim is button 1: the guided tutorial of the offline rewards points at it.
    StageKit::Button(*screen, 2, "QuickGetBtn", box, {-250.0f, -600.0f}, {440.0f, 130.0f}, 10);
    engine::Button* get = StageKit::Button(*screen, 1, "GetBtn", box, {250.0f, -600.0f}, {440.0f, 130.0f}, 0);
    // The badge is a child of the claim button and so moves with it; its place in noticeObject, 1,
    // equals the button's index.
    StageKit::Put(screen->noticeObject, 1, engine::Ref<GameObject>(MainSceneKit::Badge("Badge", get->transform())));
    // Built after the box's other contents so that it is drawn over them.
    BuildQuickPanel(*screen, box);

    // Hangs on the root beside the dialog, so hiding the dialog does not hide the effect.
    auto* effect = UiKit::Rect("LevelUpEffect", root->transform(), {0.0f, 0.0f}, {10.0f, 10.0f})
                       ->AddComponent<engine::ParticleSystem>();
    // Nothing plays on creation; each start from code gives a single run of one second.
    effect->playOnAwake = false;
    effect->loop = false;
    effect->duration = 1.0f;
    screen->levelUpEffect = effect;

    // The claimed popup goes under dialogs and not under the returned root, so the caller decides
    // what it is drawn over.
    screen->offlineRewardPopupMgr = BuildOfflineRewardPopupMgr(dialogs)->GetComponent<OfflineRewardPopupMgr>();
    return root;
}
