#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

// A text that shows one of the 28 tips of the Tip word table, drawn at random.
class Tip : public engine::Component {
public:
    static constexpr int TipCount = 28;

    engine::Ref<engine::Text> tipText;

    void Start() override;
    void SetRandTip();
};
