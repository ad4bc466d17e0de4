#pragma once

#include "common/RewardInfo.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "ui/SimpleUI.h"

#include <memory>

class StagePopup;

// One campaign stage in the stage list: locked (0, beyond the furthest stage), current (1, the
// furthest stage) or cleared (2, with a sweep button).
class StageSlot : public SimpleUI {
public:
    int stageState = 0;
    int stage = 0;
    engine::Ref<StagePopup> stagePopup;

    void StartUp() override;
    void SetLanguage() override;
    void ButtonFuntion(const std::string& btnname, const std::string& tagname) override;

    void SetStage(StagePopup* owner, std::shared_ptr<engine::Sprite> mapSprite, int stageIndex, int state,
                  const RewardInfo& rewardInfo);
};
