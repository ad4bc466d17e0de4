/*
 * Builds the daily quest window, the mailbox and the offline screen, and attaches each to the
 * lobby button that opens it. Entry adds the button to the screen's btns and labels it, then
 * EntryBadge hangs a notice badge on what Entry returned.
 */
#include "popups/mail/LetterPopup.h"
#include "popups/offline/OfflinePopupMgr.h"
#include "popups/quest/DailyPopup.h"
#include "scenes/MainScene/MainSceneKit.h"
#include "scenes/MainScene/MainSceneParts.h"
#include "scenes/QuestScreens.h"
#include "scenes/StageKit.h"

using engine::GameObject;
using Layer = MainSceneParts::Layer;

namespace {

// The lobby button that opens a screen goes into the screen's btns, with the screen's name (its
// text `label`) under it; none when the lobby lacks it.
engine::Button* Entry(MainSceneParts& parts, SimpleUI& screen, const char* name, int label) {
    engine::Button* button = parts.EntryButton(name);
    if (!button) return nullptr;
    screen.btns.emplace_back(button);
    // Half the button's height plus a gap of 22, below its centre: a button 140 high gives -70 -
    // 22 = -92.
    const float below = -button->gameObject()->rectTransform()->rect().height / 2.0f - 22.0f;
    StageKit::Text(screen, label, "Label", button->transform(), {0.0f, below}, {170.0f, 36.0f}, 24);
    return button;
}

// Takes Entry's result as it is: with no button there is no badge, and the notice slot is left
// alone.
void EntryBadge(SimpleUI& screen, int index, engine::Button* entry) {
    if (entry)
        StageKit::Put(screen.noticeObject, index,
                      engine::Ref<GameObject>(MainSceneKit::Badge("Badge", entry->transform())));
}

} // namespace

GameObject* BuildMainSceneDailyPopup(MainSceneParts& parts) {
    GameObject* root = BuildDailyPopup(parts.At(Layer::Popups));
    auto* window = root->GetComponent<DailyPopup>();
    EntryBadge(*window, 0, Entry(parts, *window, "DayQuestBtn", DailyPopup::EntryText));
    // Found because the battle pass has an earlier row in the table; otherwise this would be null.
    window->battlePassPopupMgr = parts.Screen<BattlePassPopupMgr>("BattlePassPopupMgr");
    return root;
}

GameObject* BuildMainSceneLetterPopup(MainSceneParts& parts) {
    GameObject* root = BuildLetterPopup(parts.At(Layer::Popups));
    auto* mailbox = root->GetComponent<LetterPopup>();
    Entry(parts, *mailbox, "LetterBtn", LetterPopup::EntryText);
    return root;
}

GameObject* BuildMainSceneOfflinePopup(MainSceneParts& parts) {
    GameObject* root = BuildOfflinePopupMgr(parts.At(Layer::Popups), parts.At(Layer::Dialogs));
    auto* screen = root->GetComponent<OfflinePopupMgr>();
    EntryBadge(*screen, 0, Entry(parts, *screen, "OfflineBtn", OfflinePopupMgr::EntryText));
    // Comes from the lobby's dialogs, so those must be built before the table.
    screen->userLevelUpPopup = parts.userLevelUpPopup;
    return root;
}
