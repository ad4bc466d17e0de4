#pragma once

#include "common/CallBack.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

#include <memory>
#include <vector>

// The intro's logo sequence: each logo fades in over `fadeTime`, stays for `waitTime` and fades out;
// the next starts fading in on the frame after. After the last fade-out the object hides itself,
// which is what the intro waits for.
class AutoNextFade : public engine::Component {
public:
    float fadeTime = 1.0f;
    float waitTime = 2.0f;
    std::vector<std::shared_ptr<engine::Sprite>> fadeImages;
    engine::Ref<engine::Image> logoImage;
    engine::Color fadeColor;
    int fadeMaxCount = 0;
    int fadeCount = 0;
    float delay = 0.0f;
    float fadeValue = 1.0f;
    float waitDelay = 0.0f;
    // The step that runs every frame once the hold time is over: fade in or fade out.
    CallBack::CallBackVoid callBack;

    void Awake() override;
    void Update() override;

private:
    void FadeIn();
    void FadeOut();
    void SetAlpha(float alpha);
    void ShowLogo();
};
