/*
 * Fills one row of the stage list and turns its presses into calls on the owning popup. SetStage
 * stores the owner, state and index, then sets the texts, pictures and buttons; ButtonFuntion
 * later reads the stored owner and index. Until SetStage has supplied an owner, presses do
 * nothing.
 */
#include "ui/StageSlot.h"

#include "common/UserData.h"
#include "engine/core/TextFormat.h"
#include "ui/ScreenElements.h"
#include "ui/StagePopup.h"

namespace {

using E = ScreenElements;

enum State { Locked = 0, Current = 1, Cleared = 2 };
enum Images { MapImage = 0, RewardImage = 1, BossImage = 2 };
enum Buttons { StageButton = 0, SweepButton = 1 };
enum Objects { LockCover = 0 };

} // namespace

void StageSlot::StartUp() {
    SimpleUI::StartUp();
}

void StageSlot::SetLanguage() {
    E::SetText(*this, 1, GlobalData::Instance().GetWord(GlobalData::WORDNAME::WordUI, "ClearEnemy"));
}

void StageSlot::SetStage(StagePopup* owner, std::shared_ptr<engine::Sprite> mapSprite, int stageIndex, int state,
                         const RewardInfo& rewardInfo) {
    stagePopup = owner;
    stageState = state;
    stage = stageIndex;
    // The index counts from 0 but the label from 1: index 11 reads "12.Campaign".
    E::SetText(*this, 0, engine::Format("{0}.Campaign", stageIndex + 1));
    E::SetSprite(*this, MapImage, std::move(mapSprite));
    E::SetSprite(*this, RewardImage,
                 UserData::Instance().GetRewardImage(rewardInfo.rewardType, rewardInfo.rewardKind, -1));
    if (const StageInfo* row = owner ? owner->Row(stageIndex) : nullptr) {
        auto boss = StagePopup::BossIcon(*row);
        // Visibility must be settled before the next line moves the icon away, because the
        // moved-from pointer is empty.
        E::ShowImage(*this, BossImage, boss != nullptr);
        E::SetSprite(*this, BossImage, std::move(boss));
    }
    // A state outside 0 to 2 leaves the buttons and the cover as they were, though the texts and
    // pictures above are already set.
    if (state != Locked && state != Current && state != Cleared) return;
    if (engine::Button* button = E::Button(*this, StageButton)) button->SetInteractable(state != Locked);
    E::ShowObject(*this, LockCover, state == Locked);
    if (engine::Button* sweep = E::Button(*this, SweepButton)) sweep->gameObject()->SetActive(state == Cleared);
}

void StageSlot::ButtonFuntion(const std::string& btnname, const std::string&) {
    if (!stagePopup) return;
    if (btnname == "Stage") {
        const engine::Image* map = E::Image(*this, MapImage);
        stagePopup->SetMainStage(map ? map->sprite : nullptr, stage);
        stagePopup->SetClosePopUp(0);
    } else if (btnname == "FreeClearBtn") {
        stagePopup->SetFreeClearStage();
    }
}
