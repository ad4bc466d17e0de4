#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "ui/SoundInfo.h"

#include <memory>
#include <vector>

// An authoring aid for sound data: names each of its clips after the clip itself. No game code
// refers to it.
class GetSoundScene : public engine::Component {
public:
    using Clips = std::vector<std::shared_ptr<engine::AudioClip>>;

    Clips bgm;
    Clips effect;
    Clips inGamevoice;
    Clips eventVoice;
    std::vector<SoundInfo> bgmInfo;
    std::vector<SoundInfo> effectInfo;
    std::vector<SoundInfo> inGamevoiceInfo;
    std::vector<SoundInfo> eventvoiceInfo;

    void Start() override;
};
