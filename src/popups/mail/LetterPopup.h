#pragma once

#include "common/CallBack.h"
#include "common/RewardInfo.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "ui/SimpleUI.h"

#include <string>

class RewardSlot;

// The mailbox: the letters the server holds for the player, fetched every time it opens, one
// Letter row each. Taking a letter's reward removes the row at once and asks the server to close
// the letter; the reward is granted, and the reward-received panel shows it, only once the server
// has accepted. Deleting a letter removes the row and closes the letter on the server. The lobby's
// mail badge GameStatic::notifys[9] is on while the mailbox shows a row.
//
// Scene elements: uiObjs 0 the reward-received panel with receivedSlot; textBoxes 0 the title,
// 1 the empty-mailbox text (shown while there is no row), 2 the panel's button label, 3 the panel's
// title, 4 the name under the lobby's button; btns by name: "DoneBtn" closes, the lobby's "LetterBtn" opens, "RewardDoneBtn" hides the
// panel; scrollcontent and slotpre (a Letter) the rows.
class LetterPopup : public SimpleUI {
public:
    enum Objects { RewardPanel = 0 };
    enum Texts { TitleText = 0, EmptyText = 1, RewardDoneText = 2, RewardTitleText = 3, EntryText = 4 };
    static constexpr float RowGap = 10.0f;

    // The fetch started by SetOpenPopUp; not running while none is.
    engine::RoutineHandle getLetterRoutine;
    // The reward shown on the reward-received panel.
    engine::Ref<RewardSlot> receivedSlot;

    // The list, empty until the mailbox first opens.
    void StartUp() override;
    void SetLanguage() override;
    void ButtonFuntion(const std::string& btnname, const std::string& tagname) override;
    // Fetches the letters, then opens; ignored while a fetch is on its way.
    void SetOpenPopUp() override;
    // The mail badge and the empty-mailbox text follow the rows, every frame.
    void Update() override;

    // Queues the fetch and, once the queue is idle, rebuilds the rows from the player state (the
    // list the server sent, or the one held before when the fetch failed); then runs `callBack`.
    engine::Routine GetLetter(CallBack::CallBackVoid callBack);
    // One row per letter of the player state, in order.
    void CreateLetter();
    // Takes the reward of the letter in row `g`.
    void GetLetter(engine::GameObject* g, const RewardInfo& rewardInfo);
    // Deletes the letter in row `g`.
    void DelLetter(engine::GameObject* g);

    int LetterRows() const { return static_cast<int>(scrollslots.size()); }

private:
    // Removes row `g` and closes its letter on the server; `accepted` runs once the server has.
    void CloseLetter(engine::GameObject* g, CallBack::CallBackVoid accepted);
    void ShowReceived(RewardInfo reward);
};
