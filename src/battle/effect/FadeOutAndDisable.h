#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"

// A field sprite that drifts with the field, waits `delayBeforeFade` seconds, fades out over
// `fadeDuration` seconds and hides itself. The waits count the engine's frame time; the drift is in
// game time.
class FadeOutAndDisable : public engine::Component {
public:
    float fadeDuration = 1.0f;
    // Set in the scene.
    float delayBeforeFade = 0.0f;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    float fadeTimer = 0.0f;
    float delayTimer = 0.0f;
    bool isFading = false;

    void OnEnable() override;
    void Update() override;

    // The sprite's alpha; red, green and blue stay.
    void SetAlpha(float alpha);
};
