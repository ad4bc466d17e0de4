#pragma once

#include "common/RewardInfo.h"
#include "engine/core/Ref.h"
#include "ui/SimpleUI.h"

// The small tooltip that explains a reward icon: its picture on its background, its name, the
// amount held or its rank, and an explanation. One per scene: the first one made is `instance`, a
// later one removes itself. Reward slots open it through `instance`.
//
// Scene elements: images 0 the background, 1 the icon; textBoxes 0 the name, 1 the amount or rank,
// 2 the explanation, 3 the word "Details"; btns 0 "ItemCloseBtn", made pressable at every opening.
class IconExplainPopup : public SimpleUI {
public:
    static inline engine::Ref<IconExplainPopup> instance;

    void ButtonFuntion(const std::string& btnname, const std::string& tagname) override;
    // In the lobby, also the title "Details".
    void SetLanguage() override;
    void Awake() override;

    // Opens the tooltip and fills it for the reward. The kind shown is the one drawn for a random
    // reward, else its own; a reward type without an explanation (ETC and above) changes nothing.
    void OpenIconExplan(const RewardInfo& rewardInfo);

private:
    void SetCard(std::shared_ptr<engine::Sprite> background, std::shared_ptr<engine::Sprite> icon, std::string name);
    // "{Reserves}: {count}" and the word "Explanation".
    void ShowHeld(int count);
};
