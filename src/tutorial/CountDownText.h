#pragma once

#include "engine/core/Component.h"

// The tutorial's one-second hold timer: shown (or set) it counts from 2 down at speed 2, and hides
// itself once the count is below 0.
class CountDownText : public engine::Component {
public:
    static constexpr float StartCount = 2.0f;
    static constexpr float StartSpeed = 2.0f;

    float count = 0.0f;
    float speed = 0.0f;

    void OnEnable() override { SetCount(); }
    void Update() override;
    void SetCount();
    float GetCount() const { return count; }
};
