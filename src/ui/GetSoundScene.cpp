/*
 * Pairs each clip of the four lists with its own name once at Start, replacing what the info lists
 * held.
 */
#include "ui/GetSoundScene.h"

namespace {

std::vector<SoundInfo> Named(const GetSoundScene::Clips& clips) {
    std::vector<SoundInfo> infos;
    // A null clip keeps its place with an empty name, so positions match in both lists.
    for (const auto& clip : clips)
        infos.push_back({clip, clip ? clip->name : std::string()});
    return infos;
}

} // namespace

void GetSoundScene::Start() {
    bgmInfo = Named(bgm);
    effectInfo = Named(effect);
    inGamevoiceInfo = Named(inGamevoice);
    eventvoiceInfo = Named(eventVoice);
}
