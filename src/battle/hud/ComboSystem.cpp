/*
 * Times out the run state's combo: frame time scaled by the game clock adds up until a reported
 * reset or the limit clears it.
 */
#include "battle/hud/ComboSystem.h"

#include "battle/flow/InGameData.h"
#include "common/MyTime.h"
#include "engine/core/Time.h"

void ComboSystem::Start() {
    inGameData = &InGameData::Instance();
}

void ComboSystem::ShowFill(float fill) {
    if (comboGaugeImage) comboGaugeImage->SetFillAmount(fill);
}

void ComboSystem::Update() {
    InGameData* data = inGameData.get();
    if (!data) return;
    if (data->ResetCombo()) {
        resetComboDelay = 0.0f;
        ShowFill(0.0f);
    }
    if (data->comboCount <= 0) return;
    resetComboDelay += engine::Time::deltaTime() * MyTime::TimeScale();
    // Combos of 1 or 2 also time out, but without filling the bar. At 0.5 s the fill is (2 - 0.5)
    // / 2 = 0.75.
    if (data->comboCount > 2) ShowFill((resetTime - resetComboDelay) / resetTime);
    if (resetComboDelay <= resetTime) return;
    resetComboDelay = 0.0f;
    data->comboCount = 0;
    data->ResetComboHaste();
    ShowFill(0.0f);
}
