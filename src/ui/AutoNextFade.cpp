#include "ui/AutoNextFade.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void AutoNextFade::Awake() {
    fadeMaxCount = static_cast<int>(fadeImages.size());
    if (logoImage) fadeColor = logoImage->color;
    delay = 0.0f;
    // The hold counts as over, so the first logo starts fading in on the first frame.
    waitDelay = waitTime;
    ShowLogo();
    fadeValue = 1.0f;
    callBack = [this] { FadeIn(); };
}

void AutoNextFade::Update() {
    waitDelay += engine::Time::deltaTime();
    if (waitDelay < waitTime || !callBack) return;
    // The step may replace itself, so it runs from a copy.
    const CallBack::CallBackVoid step = callBack;
    step();
}

// On the last frame of a fade the alpha may pass its end by one frame's share; the exact value
// follows on the next frame.
void AutoNextFade::FadeIn() {
    if (delay <= fadeTime) {
        delay += engine::Time::deltaTime();
        SetAlpha(delay / fadeTime * fadeValue);
        return;
    }
    SetAlpha(fadeValue);
    delay = 0.0f;
    callBack = [this] { FadeOut(); };
    waitDelay = 0.0f;
}

void AutoNextFade::FadeOut() {
    if (delay <= fadeTime) {
        delay += engine::Time::deltaTime();
        SetAlpha(fadeValue - fadeValue * delay / fadeTime);
        return;
    }
    SetAlpha(0.0f);
    ++fadeCount;
    if (fadeCount >= fadeMaxCount) {
        gameObject()->SetActive(false);
        return;
    }
    delay = 0.0f;
    ShowLogo();
    callBack = [this] { FadeIn(); };
}

void AutoNextFade::SetAlpha(float alpha) {
    if (logoImage) logoImage->color = {fadeColor.r, fadeColor.g, fadeColor.b, alpha};
}

void AutoNextFade::ShowLogo() {
    if (logoImage && fadeCount < fadeMaxCount) logoImage->sprite = fadeImages[fadeCount];
}
