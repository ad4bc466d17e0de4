#pragma once

#include "common/RewardInfo.h"
#include "engine/core/Ref.h"
#include "ui/SimpleUI.h"

#include <span>
#include <string>

class RewardSlot;

// The one rewards-received popup of a scene: the rewards just granted in a grid of reward slots,
// three to a row, revealed one every 0.3 s; closing it flies the gold and gems it announced to the
// top bar. The first popup made in a scene is `instance`; a later one removes its own object.
//
// Scene elements: textBoxes 0 the title, 1 the close button's label; btns "DoneBtn" closes it;
// scrollcontent the grid, slotpre the reward slot template.
class RewardPopup : public SimpleUI {
public:
    static constexpr int SlotsPerRow = 3;
    static constexpr float SlotXGap = 15.0f;
    static constexpr float SlotYGap = 20.0f;
    static constexpr float FirstRowGap = 10.0f;
    static constexpr float RevealSeconds = 0.3f;
    static constexpr float IconSeconds = 0.5f;

    static inline engine::Ref<RewardPopup> instance;
    // The live popup; none while the scene has none.
    static RewardPopup* Instanse() { return instance.get(); }

    // The gold and gem totals of the rewards on display, flown to the top bar on close.
    int gold = 0;
    int vel = 0;

    void Awake() override;
    void StartUp() override;
    void SetLanguage() override;
    void ButtonFuntion(const std::string& btnname, const std::string& tagname) override;
    // Closes, flies the totals from the world origin and empties the grid.
    void SetClosePopUp(int state) override;

    // Shows the rewards; closing flies `g` gold and `v` gems (the callers' sums of the granted gold
    // and gem rewards).
    void SetRewardsOpen(int g, int v, std::span<const RewardInfo> rewardInfos);
    // Shows the rewards the slots hold, in order (slots without one are left out); closing flies
    // nothing.
    void SetRewardsOpen(std::span<RewardSlot* const> rewardInfos);

private:
    void ShowRewards(std::span<const RewardInfo* const> rewards);
};
