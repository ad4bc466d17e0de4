#pragma once

// The popups of a battle scene that a scripted player watches every frame: the reward card choice,
// the revival offer, the stage's opening tip and the result. Each is the first component of its
// type on an active object, as engine::FindObjectOfType finds it; a battle scene holds one of each,
// so the one found is kept while its object lives and stays active, and the scene is searched
// again only when it does not. A search of every object for each of them every frame took half of a
// played battle's time.

#include "battle/hud/ResurrectionPopup.h"
#include "battle/loot/CardManager.h"
#include "battle/result/StageRewardPopup.h"
#include "battle/result/TipPopup.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace battle::test {

class BattlePopups {
public:
    // The card manager while its choice is open; none otherwise.
    CardManager* CardChoice() {
        CardManager* cards = Shown(cardManager);
        return cards && cards->cardUI && cards->cardUI->activeInHierarchy() ? cards : nullptr;
    }
    // The revival popup a picked-up item opened, while it waits for a choice; none otherwise. Auto
    // play leaves the choice, which holds the game clock, to the player.
    ResurrectionPopup* RevivalChoice() {
        ResurrectionPopup* revival = Shown(revivalPopup);
        return revival && revival->popupActive() ? revival : nullptr;
    }
    // The stage's opening tip is shown and its button can be tapped.
    bool StartTipWaiting() {
        const TipPopup* tip = Shown(tipPopup);
        return tip && tip->startTipBtn && tip->startTipBtn->gameObject()->activeInHierarchy() &&
               tip->startTipBtn->interactable();
    }
    // The result popup, open or not; none before the scene has one.
    StageRewardPopup* Result() { return Shown(resultPopup); }
    bool ResultOpen() {
        const StageRewardPopup* popup = Result();
        return popup && popup->popupActive();
    }

private:
    template <class T> static T* Shown(engine::Ref<T>& kept) {
        T* found = kept.get();
        if (found && found->gameObject()->activeInHierarchy()) return found;
        found = engine::FindObjectOfType<T>();
        kept = found;
        return found;
    }

    engine::Ref<CardManager> cardManager;
    engine::Ref<ResurrectionPopup> revivalPopup;
    engine::Ref<TipPopup> tipPopup;
    engine::Ref<StageRewardPopup> resultPopup;
};

} // namespace battle::test
