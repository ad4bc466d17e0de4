#pragma once

#include "VestaPatch/IPatchRemoteConfig.h"
#include "VestaPatch/IVoiceRegistry.h"
#include "VestaPatch/PatchReport.h"
#include "VestaPatch/PatchState.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tasks/AsyncSemaphore.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

namespace Orin::VestaPatch {

// The login scene's voice download: shows the patch's progress in a bar and a text, then loads the
// voice lists "EventVoice" and "InGameVoice" and every clip they name through the loader (at most
// 6 loads at once) and hands each clip to the voice registry from the per-frame update (at most 10
// a frame). The play button shows when every clip is registered.
//
// When the patch finally fails, or the voice lists cannot be loaded, the stage still ends with the
// play button shown, and the game goes on without voices (logged).
class PatchSystem : public engine::Component {
public:
    static constexpr int MaxRegistrationsPerFrame = 10;
    static constexpr int MaxConcurrentLoads = 6;
    static constexpr const char* VoiceSets[] = {"EventVoice", "InGameVoice"};

    // Set in the scene.
    engine::Ref<engine::Text> patchText;
    // Its parent object is the bar's frame.
    engine::Ref<engine::Image> patchBar;
    engine::Ref<engine::GameObject> playBtn;
    std::shared_ptr<const IPatchRemoteConfig> remoteConfig;
    std::shared_ptr<IVoiceRegistry> voices;

    std::int64_t maxPatchSize = -1;
    std::int64_t currentPatchSize = -1;
    PatchState patchState = PatchState::Donwload;
    // The clip loading has started, and has ended.
    bool isLoad = false;
    bool isLoadCompleteSound = false;
    // Clip registrations waiting for the per-frame update.
    std::deque<std::function<void()>> mainThreadActions;
    // The step of the dots that follow the progress text.
    int waitCount = 0;
    int loadedCount = 0;

    // "Assets/Patch_Bundle/Sound/Json/<set>" and "Assets/Patch_Bundle/Sound/<set>/<clip>".
    static std::string VoiceListPath(int set);
    static std::string VoiceClipPath(int set, const std::string& clip);
    // "<files> / <of files>\n<patched>MB / <total>MB" and one to three dots by the step: 10 steps of
    // ".", 11 of ".." and 10 of "...".
    static std::string ProgressText(const PatchReport::Progress& progress, int waitCount);

    // Queues the registration of clip `number` of `totalCount` with its set's voices, which also
    // shows it in the bar and the text.
    void QueueRegistration(std::shared_ptr<engine::AudioClip> clip, int set, int number, int totalCount);

    void Awake() override;
    void Update() override;

private:
    void CheckProgress();
    void ApplyStep();
    void ShowPlay();
    void HideBar();
    static engine::Task<void> LoadSounds(engine::Ref<PatchSystem> self);
    static engine::Task<void> LoadClip(engine::Ref<PatchSystem> self, std::string path, int set,
                                       std::shared_ptr<engine::AsyncSemaphore> semaphore, int totalCount);
};

} // namespace Orin::VestaPatch
