// The lobby tutorials 1 to 5 (the first draws, the party, the first campaign stages and the
// nickname) and 22 (after the first campaign defeat).

#include "common/TicketType.h"
#include "common/UserData.h"
#include "common/UserInfo.h"
#include "popups/party/PartyPopup.h"
#include "popups/shop/ShopPopup.h"
#include "tutorial/TutorialStep.h"
#include "tutorial/TutorialUI.h"
#include "ui/MainPopup.h"
#include "ui/StagePopup.h"
#include "ui/UserManager.h"

namespace {

using Ui = TutorialUI;
constexpr int AfterDialogue = TutorialStep::AfterDialogue;

// The targets of these tutorials.
enum Target {
    ShopTab = 0,
    EpicTenDraw = 1,
    DrawResultDone = 2,
    MainTab = 3,
    PartySetting = 4,
    PartyChoice = 5,
    FirstPlace = 6,
    BattleStart = 7,
    StageList = 8,
};

// The shop's page stands here while the first draws are pointed at.
constexpr engine::Vector2 DrawPage{0.0f, 850.0f};
constexpr int FirstPartyPlaceButton = 3;

int Ticket(TicketType kind) {
    return UserData::Instance().goodsinfo.tiket[static_cast<std::size_t>(kind)];
}

template <class T> T* At(const std::vector<engine::Ref<T>>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)].get() : nullptr;
}

bool Shown(const engine::Component* part) {
    return part && part->gameObject()->activeInHierarchy();
}

// ---- Tutorial 1: the first draws ----

bool ShopOpen(Ui& ui) {
    return ui.shopPopup && ui.shopPopup->popupActive();
}

bool DrawResultShown(Ui& ui) {
    return ui.TargetShown(DrawResultDone) && ui.shopPopup && ui.shopPopup->isDirecting;
}

bool RevealShown(Ui& ui) {
    return ui.shopPopup && Shown(At(ui.shopPopup->uiObjs, ShopPopup::Reveal));
}

// While the reveal plays, its tap is the one usable control.
void LetRevealBeCut(Ui& ui) {
    ui.HideHand();
    ui.SetInteractable(At(ui.shopPopup->btns, ShopPopup::OnceSkipButton), true);
}

void OpenDrawPage(Ui& ui) {
    ui.SetShopScrolling(false);
    if (engine::RectTransform* page = At(ui.shopPopup->uiObjs, 0)) page->SetAnchoredPosition(DrawPage);
    ui.Dialogue();
    ui.SetSub(1);
}

// A draw resumed after the epic tickets were spent goes to the second draw; with the normal tickets
// spent too, it ends once no result is shown.
void PointFirstDraw(Ui& ui) {
    if (Ticket(TicketType::Epic) == 0 && Ticket(TicketType::Normal) == ShopPopup::TenDrawTickets) {
        ui.SetSub(2);
    } else if (Ticket(TicketType::Normal) == 0) {
        ui.SetSub(4);
    }
    ui.Point(EpicTenDraw);
}

// ---- Tutorial 2: a unit in the party ----

bool PartyListHasSlot(Ui& ui) {
    return ui.partyPopup && !ui.partyPopup->Scrollslots().empty();
}

void PointPartyList(Ui& ui) {
    PartyPopup& party = *ui.partyPopup;
    ui.SetInteractable(At(party.btns, FirstPartyPlaceButton), true);
    engine::GameObject* slot = party.Scrollslots().front().get();
    const auto* slotScreen = slot ? slot->GetComponent<SimpleUI>() : nullptr;
    if (slot) ui.PointAt(*slot->transform(), slotScreen ? At(slotScreen->btns, 0) : nullptr);
    ui.SetSub(3);
}

void ClosingPartyDialogue(Ui& ui) {
    for (const auto& button : ui.partyPopup->btns)
        ui.SetInteractable(button.get(), true);
    ui.HideHand();
    ui.Dialogue();
    // The closing dialogue plays with the interface unlocked.
    ui.Finish(2);
}

// ---- Tutorials 3 and 4: into the campaign ----

template <int Tutorial> void PointBattle(Ui& ui) {
    ui.PointChild(BattleStart);
    Ui::Report(Tutorial);
    ui.MarkCleared(Tutorial);
}

// ---- Tutorial 5: the nickname ----

template <bool Restore> void StageSlotButtons(Ui& ui) {
    if (!ui.stagePopup) return;
    for (const auto& slot : ui.stagePopup->Scrollslots()) {
        const auto* screen = slot ? slot->GetComponent<SimpleUI>() : nullptr;
        engine::Button* first = screen ? At(screen->btns, 0) : nullptr;
        if (Restore) {
            ui.RestoreInteractable(first);
        } else {
            ui.SetInteractable(first, false);
        }
    }
}

void AskNickName(Ui& ui) {
    StageSlotButtons<false>(ui);
    if (ui.userManager) ui.userManager->SetTutorialUserNickName();
    ui.GoStep(17);
}

void NickNameChosen(Ui& ui) {
    ui.HideHand();
    Ui::Report(5);
    ui.MarkCleared(5);
    StageSlotButtons<true>(ui);
    ui.Dialogue();
    ui.SetSub(1);
}

const TutorialStep Steps[]{
    // Tutorial 1 OutGameStart.
    {8, 0, nullptr, [](Ui& ui) { ui.StartTutorial(); }},
    {8, AfterDialogue, nullptr,
     [](Ui& ui) {
         ui.Point(ShopTab);
         ui.GoStep(9);
     }},
    {9, 0, ShopOpen, OpenDrawPage},
    {9, AfterDialogue, nullptr, PointFirstDraw},
    {9, 1, DrawResultShown,
     [](Ui& ui) {
         ui.Point(DrawResultDone);
         ui.SetSub(2);
         Ui::Report(1);
     }},
    {9, 1, RevealShown, LetRevealBeCut},
    {9, 2, [](Ui& ui) { return !ui.TargetShown(DrawResultDone) && Ticket(TicketType::Normal) >= ShopPopup::TenDrawTickets; },
     [](Ui& ui) {
         ui.OffUIBtns();
         ui.Attach(At(ui.shopPopup->btns, ShopPopup::FirstTenDrawButton + static_cast<int>(TicketType::Normal)));
         ui.SetSub(3);
     }},
    {9, 3, DrawResultShown,
     [](Ui& ui) {
         ui.Point(DrawResultDone);
         ui.SetSub(4);
     }},
    {9, 3, RevealShown, LetRevealBeCut},
    // Tutorial 1 was reported when its first result showed.
    {9, 4, [](Ui& ui) { return !ui.TargetShown(DrawResultDone); },
     [](Ui& ui) {
         ui.HideHand();
         ui.MarkCleared(1);
         ui.EndTutorial();
     }},

    // Tutorial 2 PartySetting.
    {10, 0, nullptr,
     [](Ui& ui) {
         ui.StartTutorial();
         if (!ui.MainOpen()) ui.SetSub(1);
     }},
    {10, AfterDialogue, nullptr,
     [](Ui& ui) {
         if (ui.MainOpen()) {
             ui.GoStep(11);
             return;
         }
         ui.SetShopScrolling(true);
         ui.Point(MainTab);
     }},
    {10, 1, [](Ui& ui) { return ui.MainOpen(); }, [](Ui& ui) { ui.GoStep(11); }},
    {11, 0, [](Ui& ui) { return ui.TargetShown(PartySetting); },
     [](Ui& ui) {
         ui.PointChild(PartySetting);
         ui.SetSub(1);
     }},
    {11, 1, [](Ui& ui) { return !ui.TargetShown(PartySetting); }, [](Ui& ui) { ui.Dialogue(); }},
    {11, AfterDialogue, nullptr, [](Ui& ui) { ui.SetSub(2); }},
    {11, 2, PartyListHasSlot, PointPartyList},
    {11, 3, [](Ui& ui) { return ui.TargetShown(PartyChoice); },
     [](Ui& ui) {
         ui.OffUIBtns();
         ui.Point(PartyChoice);
         ui.SetSub(4);
     }},
    {11, 4, [](Ui& ui) { return ui.TargetShown(FirstPlace); },
     [](Ui& ui) {
         ui.OffUIBtns();
         ui.Point(FirstPlace);
         ui.GoStep(12);
     }},
    {12, 0, [](Ui& ui) { return ui.partyPopup && ui.partyPopup->SlotUnits()[0] != nullptr; }, ClosingPartyDialogue},

    // Tutorials 3 CampaignStart and 4 CampaignAgain: the tutorial stays under way, the interface
    // locked but for the battle button, until the player leaves the lobby through it.
    {13, 0, nullptr,
     [](Ui& ui) {
         ui.StartTutorial();
         ui.SetSub(1);
     }},
    {13, AfterDialogue, [](Ui& ui) { return ui.Done(2); }, PointBattle<3>},
    {14, 0, nullptr,
     [](Ui& ui) {
         ui.StartTutorial();
         ui.SetSub(1);
     }},
    {14, AfterDialogue, [](Ui& ui) { return ui.Done(3); }, PointBattle<4>},

    // Tutorial 5 NameSetting.
    {15, 0, nullptr,
     [](Ui& ui) {
         ui.StartTutorial();
         ui.GoStep(16);
     }},
    {16, 0, nullptr,
     [](Ui& ui) {
         ui.Point(StageList);
         ui.SetSub(1);
     }},
    {16, 1, [](Ui& ui) { return ui.stagePopup && ui.stagePopup->popupActive(); },
     [](Ui& ui) {
         ui.Dialogue();
         ui.SetSub(2);
     }},
    {16, 2, nullptr, AskNickName},
    {17, 0, [](Ui& ui) { return ui.userInfo && !ui.userInfo->nickName.empty(); }, NickNameChosen},
    {17, 1, nullptr, [](Ui& ui) { ui.EndTutorial(); }},

    // Tutorial 22 FirstCampaignLose.
    {34, 0, nullptr, [](Ui& ui) { ui.StartTutorial(); }},
    {34, AfterDialogue, nullptr, [](Ui& ui) { ui.Finish(22); }},
};

} // namespace

std::span<const TutorialStep> LobbyTutorialSteps1() {
    return Steps;
}
