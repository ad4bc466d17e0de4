#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

// A text that hides its own object `delayTime` seconds after it was shown (the floating plus text).
class HideText : public engine::Component {
public:
    engine::Ref<engine::Text> text;
    float delayTime = 1.0f;
    float delay = 0.0f;

    void OnEnable() override;
    void Update() override;
};
