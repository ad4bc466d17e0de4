#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

class InGameData;

// Ends a combo after two seconds of game time without a hit, and shows the time left on its bar.
class ComboSystem : public engine::Component {
public:
    static constexpr float resetTime = 2.0f;

    // Game time since the last hit.
    float resetComboDelay = 0.0f;
    engine::Ref<InGameData> inGameData;
    engine::Ref<engine::Image> comboGaugeImage;

    void Start() override;
    void Update() override;

private:
    void ShowFill(float fill);
};
