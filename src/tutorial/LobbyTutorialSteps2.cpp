// The lobby tutorials 6 to 21: the dungeons, synthesis, equipment, level-ups and tier-ups, the side
// menu's rewards and the battle pass. Their rows are TutorialSteps' (TutorialSteps.cpp), which act
// through TutorialStepFrame; here the frame is TutorialUI.

#include "popups/hero/HeroPopup.h"
#include "popups/inventory/HeroWearPopup.h"
#include "popups/inventory/InventoryPopup.h"
#include "popups/mail/LetterPopup.h"
#include "popups/merge/MergePopup.h"
#include "popups/offline/OfflinePopupMgr.h"
#include "popups/pass/BattlePassPopupMgr.h"
#include "popups/quest/AchieveMentPopup.h"
#include "popups/quest/DailyPopup.h"
#include "popups/quest/DayQuestPopup.h"
#include "popups/unit/CharacterInfoPopup.h"
#include "tutorial/TutorialStep.h"
#include "tutorial/TutorialStepMemory.h"
#include "tutorial/TutorialSteps.h"
#include "tutorial/TutorialUI.h"
#include "ui/DungeonPopup.h"
#include "ui/EndlessPopup.h"
#include "ui/IPStoryPopup.h"
#include "ui/MainPopup.h"
#include "ui/SeasonPopup.h"
#include "ui/SideStagePopup.h"
#include "ui/UserManager.h"

#include <span>
#include <vector>

namespace {

// TutorialUI as the rows of tutorials 6 to 21 see it.
class UIFrame final : public TutorialStepFrame {
public:
    // A frame is built on the stack for a single call and holds nothing but this reference.
    // Whatever a row must remember until the next call therefore has to live in TutorialUI or
    // TutorialStepMemory, not in a member here.
    explicit UIFrame(TutorialUI& ui) : ui(ui) {}

    DungeonPopup* Dungeons() const override { return ui.dungeonPopup.get(); }
    IPStoryPopup* SideStories() const override { return ui.iPStoryPopup.get(); }
    SideStagePopup* SideStages() const override { return ui.sideStagePopup.get(); }
    SeasonPopup* Season() const override { return ui.seasonPopup.get(); }
    EndlessPopup* Endless() const override { return ui.endlessPopup.get(); }
    InventoryPopup* Inventory() const override { return ui.inventoryPopup.get(); }
    CharacterInfoPopup* UnitDetails() const override { return ui.characterInfoPopup.get(); }
    // The cast is needed because the field is not declared as a MergePopup. The result is null
    // both when the popup is absent and when it is of another type.
    MergePopup* Merge() const override { return dynamic_cast<MergePopup*>(ui.mergePopup.get()); }
    MainPopup* Main() const override { return ui.mainPopup.get(); }
    HeroPopup* Heroes() const override { return ui.heroPopup.get(); }
    HeroWearPopup* Equipment() const override { return ui.heroWearPopup.get(); }
    OfflinePopupMgr* Offline() const override { return ui.offlinePopupMgr.get(); }
    DailyPopup* Quests() const override { return ui.dailyPopup.get(); }
    DayQuestPopup* DailyQuests() const override { return ui.dayQuestPopup.get(); }
    AchieveMentPopup* Achievements() const override { return ui.achieveMentPopup.get(); }
    LetterPopup* Mailbox() const override { return ui.letterPopup.get(); }
    BattlePassPopupMgr* BattlePass() const override { return ui.battlePassPopupMgr.get(); }
    UserManager* TopBar() const override { return ui.userManager.get(); }

    int Step() const override { return ui.tutorialIndex; }
    int SubStep() const override { return ui.tutorialSubIndex; }
    void SetSubStep(int subStep) override { ui.SetSub(subStep); }
    // Returned by reference, so a row that assigns to it changes TutorialUI's own field and the
    // value outlives this frame.
    int& SlotIndex() override { return ui.slotIndex; }
    int& SubSlotIndex() override { return ui.subSlotIndex; }
    std::shared_ptr<Item>& RememberedItem() override { return ui.item; }
    TutorialSearch& Search() override { return TutorialStepMemory::Of(ui).search; }

    bool Idle() const override { return ui.Idle(); }
    void Lock() override { ui.OffUIBtns(); }
    void Point(int target) override { ui.Point(target); }
    engine::Selectable* TargetControl(int target) const override { return ui.TargetControl(target); }
    // A null control is ignored, so a row can pass on the result of a lookup without testing it.
    void Attach(engine::Selectable* control) override {
        if (control) ui.Attach(control);
    }
    void Start() override { ui.StartTutorial(); }
    // Without keepHand, ui.Finish does the whole job. With it, the tutorial is reported, marked
    // cleared and ended by separate calls, none of them to HideHand.
    void Finish(int tutorial, bool keepHand) override {
        if (!keepHand) {
            ui.Finish(tutorial);
            return;
        }
        TutorialUI::Report(tutorial);
        ui.MarkCleared(tutorial);
        ui.EndTutorial();
    }
    void LogMissing(std::string_view what) override {
        TutorialStepMemory::Of(ui).LogMissing(ui.tutorialIndex, ui.tutorialSubIndex, what);
    }

private:
    TutorialUI& ui;
};

// The row of the frame's step and sub-step (or its after-dialogue row); the frame runs the row of
// its current step and sub-step, so each bound row finds its own.
const TutorialSteps::Row* RowOf(const UIFrame& frame, int subStep) {
    // The first match wins, so a pair of step and sub-step must occur only once in Rows() for its
    // row to be reachable.
    for (const TutorialSteps::Row& row : TutorialSteps::Rows())
        if (row.step == frame.Step() && row.subStep == subStep) return &row;
    return nullptr;
}
// True means that the row may run now: a row without a condition is ready at once, while a step
// with no row at all is never ready.
bool Waits(TutorialUI& ui) {
    UIFrame frame(ui);
    const TutorialSteps::Row* row = RowOf(frame, frame.SubStep());
    return row && (!row->waits || row->waits(frame));
}
// The row is found before its action starts, so an action that changes the step or sub-step still
// runs to its end as the same row.
void Then(TutorialUI& ui) {
    UIFrame frame(ui);
    if (const TutorialSteps::Row* row = RowOf(frame, frame.SubStep())) row->then(frame);
}
// Looks up the AfterDialogue row by its marker, because the current sub-step still has its
// ordinary number when a dialogue ends. At sub-step 0, Then would find the step's opening row
// instead.
void ThenAfterDialogue(TutorialUI& ui) {
    UIFrame frame(ui);
    if (const TutorialSteps::Row* row = RowOf(frame, TutorialSteps::AfterDialogue)) row->then(frame);
}

std::vector<TutorialStep> Bind() {
    std::vector<TutorialStep> steps;
    // The bound functions receive only the TutorialUI, not their row, which is why they search for
    // it again. An after-dialogue row gets a null condition, so a waits of its own is not carried
    // over.
    for (const TutorialSteps::Row& row : TutorialSteps::Rows())
        steps.push_back({row.step, row.subStep, row.subStep == TutorialSteps::AfterDialogue ? nullptr : Waits,
                         row.subStep == TutorialSteps::AfterDialogue ? ThenAfterDialogue : Then});
    return steps;
}

} // namespace

std::span<const TutorialStep> LobbyTutorialSteps2() {
    // Built on the first call and kept until the program ends, since the returned span only points
    // into it; a plain local would leave the caller with a dangling span.
    static const std::vector<TutorialStep> steps = Bind();
    return steps;
}
