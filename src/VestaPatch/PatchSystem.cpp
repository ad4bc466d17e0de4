/*
 * Drives the login's voice stage from the per-frame update, which runs queued registrations and
 * then one step of the current state. CheckProgress follows the patcher's report until the sizes
 * match, then ApplyStep starts LoadSounds once. That coroutine reads the voice lists and loads the
 * clips, whose registrations go through mainThreadActions back to the update. Complete follows
 * only when loading has ended and the queue is empty; a failed patch goes straight to End.
 */
#include "VestaPatch/PatchSystem.h"

#include "VestaPatch/PatchEvents.h"
#include "VestaPatch/PatchResult.h"
#include "VestaPatch/PermitReturn.h"
#include "VestaPatch/VestaLoader.h"
#include "VestaPatch/VestaPatcher.h"
#include "VestaPatch/VoiceList.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Debug.h"
#include "engine/core/TextFormat.h"
#include "engine/core/Transform.h"
#include "engine/io/TextAsset.h"
#include "engine/tasks/WhenAll.h"

#include <stdexcept>
#include <utility>
#include <vector>

namespace Orin::VestaPatch {

namespace {

// For example, 1572864 bytes give 1.5.
float Megabytes(std::int64_t bytes) {
    return static_cast<float>(bytes) / 1024.0f / 1024.0f;
}

} // namespace

std::string PatchSystem::ProgressText(const PatchReport::Progress& progress, int waitCount) {
    const char* dots = waitCount < 10 ? "." : waitCount <= 20 ? ".." : "...";
    return engine::Format("{0} / {1}\n", progress.currentFileCount, progress.maxFileCount) +
           engine::Format("{0:N2}", Megabytes(progress.patchedSize)) + "MB / " +
           engine::Format("{0:N2}", Megabytes(progress.totalSize)) + "MB" + dots;
}

void PatchSystem::QueueRegistration(std::shared_ptr<engine::AudioClip> clip, int set, int number, int totalCount) {
    // The action holds its own copies of the registry, the widgets and the clip, so it does not
    // reach back into this component, and the clip stays loaded until it runs.
    mainThreadActions.push_back(
        [voices = voices, bar = patchBar, text = patchText, clip = std::move(clip), set, number, totalCount] {
            // Set 0 is "EventVoice", the first entry of VoiceSets; the order there decides which
            // registry call a clip gets.
            if (voices) set == 0 ? voices->SetEventVoice(clip) : voices->SetInGameVoice(clip);
            if (bar) bar->SetFillAmount(static_cast<float>(number) / static_cast<float>(totalCount));
            if (text) text->text = engine::Format("Apply ... {0} / {1}", number, totalCount);
        });
}

std::string PatchSystem::VoiceListPath(int set) {
    return std::string("Assets/Patch_Bundle/Sound/Json/") + VoiceSets[set];
}

std::string PatchSystem::VoiceClipPath(int set, const std::string& clip) {
    return std::string("Assets/Patch_Bundle/Sound/") + VoiceSets[set] + "/" + clip;
}

void PatchSystem::Awake() {
    // A missing configuration counts as switched off, so the player can still get to the play
    // button.
    if (!remoteConfig || !remoteConfig->ShouldDownSound()) {
        engine::Debug::Log("ShouldDownSound = false, PatchSystem disable");
        if (patchText) patchText->text = "Loading";
        ShowPlay();
        HideBar();
        gameObject()->SetActive(false);
        return;
    }
    PatchEvents::Send("Login_Patch_Start");
}

void PatchSystem::Update() {
    // The cap spreads the work over frames: 25 waiting clips take three updates, with 10, 10 and
    // 5.
    for (int ran = 0; !mainThreadActions.empty() && ran < MaxRegistrationsPerFrame; ++ran) {
        std::function<void()> action = std::move(mainThreadActions.front());
        // Taken off the queue before it runs, so an action that queues another one does not
        // disturb the entry being removed.
        mainThreadActions.pop_front();
        if (action) action();
    }
    switch (patchState) {
    case PatchState::Donwload:
        CheckProgress();
        break;
    case PatchState::Apply:
        ApplyStep();
        break;
    case PatchState::Complete:
        if (patchText) patchText->gameObject()->SetActive(false);
        ShowPlay();
        patchState = PatchState::End;
        PatchEvents::Send("Login_Patch_Apply_Complete");
        break;
    case PatchState::End:
        gameObject()->SetActive(false);
        break;
    }
}

void PatchSystem::ShowPlay() {
    if (playBtn) playBtn->SetActive(true);
}

void PatchSystem::HideBar() {
    if (!patchBar) return;
    if (engine::Transform* frame = patchBar->transform()->parent()) frame->gameObject()->SetActive(false);
}

void PatchSystem::CheckProgress() {
    const std::shared_ptr<PatchReport> report = VestaPatcher::PatchReport();
    if (!report) return;
    // Asked before the unchanged-size check below, which would otherwise return early on a stalled
    // download and hide the failure.
    if (VestaPatcher::IsPatchFailed()) {
        // With bundles left to fetch the patched size never reaches the total: end here.
        engine::Debug::LogWarning(std::string("Voice download failed (") + PatchResultName(report->Result) +
                                  "): the game goes on without voices");
        HideBar();
        if (patchText) patchText->gameObject()->SetActive(false);
        ShowPlay();
        patchState = PatchState::End;
        return;
    }
    const PatchReport::Progress progress = report->ReadProgress();
    if (progress.totalSize != maxPatchSize) maxPatchSize = progress.totalSize;
    // The field starts at -1, so a first reading of 0 bytes still counts as a change and gets past
    // this line.
    if (progress.patchedSize == currentPatchSize) return;
    currentPatchSize = progress.patchedSize;
    // Nothing to fetch: the stage goes straight on to the clips, and the division below never sees
    // a total of zero.
    if (progress.totalSize == 0) {
        patchState = PatchState::Apply;
        if (patchText) patchText->text = "Apply...";
        PatchEvents::Send("Login_Patch_Apply_Start");
        return;
    }
    const float patched = Megabytes(progress.patchedSize), total = Megabytes(progress.totalSize);
    // With 3 MB of 12 MB fetched the bar stands at 0.25.
    if (patchBar) patchBar->SetFillAmount(patched / total);
    if (maxPatchSize == currentPatchSize) {
        patchState = PatchState::Apply;
        if (patchText) patchText->text = "Apply...";
        return;
    }
    if (patchText) patchText->text = ProgressText(progress, waitCount);
    if (++waitCount > 30) waitCount = 0;
}

void PatchSystem::ApplyStep() {
    // The flag is set before the call because this step runs again every frame while the clips
    // load; without it each frame would start another load.
    if (!isLoad) {
        isLoad = true;
        LoadSounds(this);
    }
    // Every clip handed over before the play button shows.
    if (isLoadCompleteSound && mainThreadActions.empty()) {
        HideBar();
        // The state is acted on in the next update, so the closing text stays up until then.
        patchState = PatchState::Complete;
        if (patchText) patchText->text = "Complete!!!";
    }
}

// Static, with a reference in place of this, because the component may be destroyed during a wait;
// self is tested before its members are touched.
engine::Task<void> PatchSystem::LoadSounds(engine::Ref<PatchSystem> self) {
    PatchEvents::Send("Login_LoadSound_Start");
    auto semaphore = std::make_shared<engine::AsyncSemaphore>(MaxConcurrentLoads);
    std::vector<std::pair<std::string, int>> clips;
    int totalCount = 0;
    bool listsRead = true;
    const std::int64_t maxListBytes = VestaPatcher::Settings().voiceListMaxBytes;
    try {
        // Both lists are read before any clip is loaded, so the total is final when the first
        // registration shows it: lists of 30 and 12 clips count up to 42 from the start.
        for (int set = 0; set < static_cast<int>(std::size(VoiceSets)); ++set) {
            const std::string path = VoiceListPath(set);
            std::shared_ptr<engine::TextAsset> text = co_await VestaLoader::LoadAssetAsync<engine::TextAsset>(path);
            // Checked before parsing, so an oversized list costs no parse.
            if (text && static_cast<std::int64_t>(text->text.size()) > maxListBytes)
                throw std::runtime_error("the voice list '" + path + "' holds " + std::to_string(text->text.size()) +
                                         " bytes, more than the " + std::to_string(maxListBytes) + " allowed");
            std::optional<VoiceList> voices = text ? VoiceList::FromJson(text->text, path) : std::nullopt;
            if (!voices) throw std::runtime_error("the voice list '" + path + "' cannot be read");
            for (const std::string& clip : voices->list)
                clips.emplace_back(VoiceClipPath(set, clip), set);
            totalCount += static_cast<int>(voices->list.size());
        }
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("[SoundLoad] ") + e.what() + "; the game goes on without voices");
        // One unreadable list gives up both sets, including clips already gathered from the other
        // list.
        listsRead = false;
    }
    if (listsRead) {
        std::vector<engine::Task<void>> loads;
        for (auto& [path, set] : clips)
            loads.push_back(LoadClip(self, std::move(path), set, semaphore, totalCount));
        co_await engine::WhenAll(std::move(loads));
    }
    if (!self) co_return;
    // Also set when the lists failed; otherwise ApplyStep would wait forever and the play button
    // would not show.
    self->isLoadCompleteSound = true;
    if (!listsRead) co_return;
    engine::Debug::Log("✅ CompleteSound");
    PatchEvents::Send("Login_LoadSound_Finish");
}

engine::Task<void> PatchSystem::LoadClip(engine::Ref<PatchSystem> self, std::string path, int set,
                                         std::shared_ptr<engine::AsyncSemaphore> semaphore, int totalCount) {
    co_await semaphore->WaitAsync();
    // Created only after the wait has granted a permit, so each release matches one grant.
    PermitReturn giveBack{semaphore};
    std::shared_ptr<engine::AudioClip> clip;
    try {
        clip = co_await VestaLoader::LoadAssetAsync<engine::AudioClip>(path);
    } catch (const std::exception& e) {
        engine::Debug::LogWarning("[SoundLoad] Exception on: " + path + " - " + e.what());
    }
    // A clip that did not load takes no number, so with 2 of 42 missing the bar ends at 40 / 42,
    // and the stage still completes.
    if (!clip || !self) co_return;
    // The number follows the order in which loads finish, not the order of the list, so the bar
    // only moves forward.
    self->QueueRegistration(std::move(clip), set, ++self->loadedCount, totalCount);
}

} // namespace Orin::VestaPatch
