/*
 * Builds the mailbox screen and the rows of its list as object trees, and hands the pieces to the
 * components by index. BuildLetterPopup makes the screen with its dialog hidden and stores
 * BuildLetter as a function, so no row exists until that function is called with a parent.
 * BuildRewardPanel adds the panel that covers the box when a reward has been received. It runs
 * last because later children are drawn over earlier ones.
 */
#include "popups/mail/LetterPopup.h"

#include "popups/mail/Letter.h"
#include "popups/shop/RewardSlot.h"
#include "scenes/MainScene/MainSceneKit.h"
#include "scenes/QuestScreens.h"
#include "scenes/ShopScreens.h"
#include "scenes/StageKit.h"
#include "scenes/UiKit.h"

using engine::GameObject;
using engine::TextAnchor;
using engine::Transform;
using engine::Vector2;

namespace {

constexpr Vector2 BoxSize{1000.0f, 1600.0f};
constexpr Vector2 RowSize{940.0f, 230.0f};

const engine::Color Soft{0.75f, 0.78f, 0.86f, 1.0f};
const engine::Color Frame{0.12f, 0.13f, 0.19f, 1.0f};

// A text of the server's, shown as it stands: no markup is read from it.
void Plain(engine::Text* text) {
    text->richText = false;
}

// The reward-received panel over the mailbox's box: its title, the reward and its button.
void BuildRewardPanel(LetterPopup& mailbox, Transform* box) {
    // As large as the box itself, so its dim image covers the list, the title and the close button
    // while the panel is shown.
    GameObject* panel = StageKit::Object(mailbox, LetterPopup::RewardPanel, "RewardGetPanel", box, {0.0f, 0.0f},
                                         BoxSize);
    UiKit::Image(panel, StageKit::Dim);
    GameObject* inner = UiKit::Rect("Box", panel->transform(), {0.0f, 0.0f}, {720.0f, 720.0f});
    UiKit::Image(inner, StageKit::Box);
    Transform* at = inner->transform();
    StageKit::Text(mailbox, LetterPopup::RewardTitleText, "Title", at, {0.0f, 270.0f}, {640.0f, 90.0f}, 52);
    GameObject* slot = PlaceRewardSlot(at, {0.0f, 20.0f});
    mailbox.receivedSlot = slot->GetComponent<RewardSlot>();
    StageKit::Button(mailbox, 1, "RewardDoneBtn", at, {0.0f, -270.0f}, {360.0f, 110.0f}, LetterPopup::RewardDoneText);
    panel->SetActive(false);
}

} // namespace

GameObject* BuildLetter(Transform* parent) {
    GameObject* root = StageKit::SlotRoot("Letter", parent, RowSize);
    auto* row = root->AddComponent<Letter>();
    Transform* at = root->transform();
    // The frame comes first and shares the icon's centre, so the 120-unit icon is drawn over the
    // 150-unit frame and leaves a 15-unit rim on each side.
    StageKit::Image(*row, -1, "RewardFrame", at, {-380.0f, 0.0f}, {150.0f, 150.0f}, Frame);
    StageKit::Image(*row, Letter::RewardIcon, "RewardIcon", at, {-380.0f, 0.0f}, {120.0f, 120.0f})->preserveAspect =
        true;
    Plain(StageKit::Text(*row, Letter::TitleText, "Title", at, {-40.0f, 65.0f}, {470.0f, 52.0f}, 34,
                         TextAnchor::MiddleLeft));
    Plain(StageKit::Text(*row, Letter::ContentText, "Content", at, {-40.0f, -5.0f}, {470.0f, 84.0f}, 26,
                         TextAnchor::MiddleLeft, Soft));
    Plain(StageKit::Text(*row, Letter::DateText, "Date", at, {-40.0f, -78.0f}, {470.0f, 40.0f}, 22,
                         TextAnchor::MiddleLeft, Soft));
    // The right edge of the texts is at -40 + 235 = 195 and this button starts at 285 - 50 = 235,
    // so long texts stay clear of it.
    MainSceneKit::IconButton(row, 0, "GetBtn", at, {285.0f, 0.0f}, {100.0f, 100.0f}, "UI_MailGet");
    MainSceneKit::IconButton(row, 1, "DelBtn", at, {405.0f, 0.0f}, {100.0f, 100.0f}, "UI_MailDelete");
    return root;
}

GameObject* BuildLetterPopup(Transform* parent) {
    GameObject* root = UiKit::Fill("LetterPopup", parent);
    auto* mailbox = root->AddComponent<LetterPopup>();
    GameObject* dialog = MainSceneKit::Dialog("LetterPopupPanel", root->transform(), BoxSize);
    // The panel is what gets hidden, not the root, so the component on the root stays active while
    // the mailbox is closed.
    mailbox->popuppanel = dialog;
    Transform* box = MainSceneKit::BoxOf(dialog);
    StageKit::Text(*mailbox, LetterPopup::TitleText, "Title", box, {0.0f, 730.0f}, {700.0f, 90.0f}, 56);
    MainSceneKit::IconButton(mailbox, 0, "DoneBtn", box, {430.0f, 730.0f}, {100.0f, 100.0f}, "UI_Close");
    StageKit::Scroll(*mailbox, "Letters", box, {0.0f, -20.0f}, {960.0f, 1380.0f});
    // The cast fixes the exact signature: a row builder takes the parent and returns the new row's
    // root.
    mailbox->slotpre = static_cast<GameObject* (*)(Transform*)>(BuildLetter);
    // Lies over the middle of the list, so it ignores touches and lets drags reach the list.
    StageKit::Text(*mailbox, LetterPopup::EmptyText, "Empty", box, {0.0f, 0.0f}, {900.0f, 100.0f}, 40,
                   TextAnchor::MiddleCenter, Soft)
        ->raycastTarget = false;
    BuildRewardPanel(*mailbox, box);
    return root;
}
