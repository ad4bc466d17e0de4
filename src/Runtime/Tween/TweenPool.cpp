#include "Runtime/Tween/TweenPool.h"

#include "Runtime/DebugForEditor/DebugForEditor.h"
#include "Runtime/Tween/KesTween.h"
#include "Runtime/Tween/MissingTargetError.h"
#include "Runtime/Tween/TweenModel.h"
#include "Runtime/Tween/UpdateFuncs.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <stdexcept>

namespace KesUtil::Tween {

namespace {

constexpr std::size_t InitialCapacity = 100;

std::string ErrorText(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

bool IsMissingTarget(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const MissingTargetError&) {
        return true;
    } catch (...) {
        return false;
    }
}

// Depth-first path of `target` below `node`, as "node/child/..."; empty when not found.
std::string PathBelow(const engine::Transform& node, const engine::GameObject* target) {
    for (const engine::Transform* child : node.children()) {
        if (child->gameObject() == target) {
            return node.gameObject()->name + "/" + child->gameObject()->name;
        }
        const std::string below = PathBelow(*child, target);
        if (!below.empty()) {
            return node.gameObject()->name + "/" + below;
        }
    }
    return {};
}

// Advances a tween of a lane through one tick in the middle of its cycle, as its single step would:
// the rate, the eased value and the write. Returns false, having changed nothing, when the step has
// to run instead: the first tick of a run, the frame the tween was handed out in, the tick that
// ends a cycle, a cycle of no length, or a target that is gone (whose writer raises the error).
bool AdvanceInLane(TickState& s, int frame, const float (&deltas)[3]) {
    if (s.lane == TickLane::Step || s.createdFrameCount == frame || (s.rate == 0 && s.currentRepeatCount == 0) ||
        !(s.time > 0)) {
        return false;
    }
    const float rate = s.rate + deltas[static_cast<std::size_t>(s.timeType)] / s.time;
    if (!(rate < 1.0f)) {
        return false;
    }
    engine::Transform* transform = nullptr;
    if (s.lane != TickLane::Timer) {
        engine::GameObject* target = s.targetObject.get();
        if (target == nullptr) {
            return false;
        }
        transform = target->transform();
    }
    s.rate = rate;
    s.currentValue = EaseFuncs::Apply(s.originValue, s.diffValue,
                                      s.easeType == EaseType::Linear ? rate : EaseFuncs::Share(s.easeType, rate));
    if (transform != nullptr) {
        UpdateFuncs::WriteLane(s.lane, *transform, s.currentValue);
    }
    return true;
}

} // namespace

TweenPool::TweenPool() = default;

TweenPool::TweenPool(const TweenPool& other)
    : engine::Component(other), groupIdList(other.groupIdList), initialList(other.initialList),
      isLocked(other.isLocked) {}

TweenPool::~TweenPool() {
    KesTween::ForgetQueue(this);
}

void TweenPool::Update() {
    Tick();
}

void TweenPool::EnsureTweenList() {
    if (!hasTweenList) {
        tweenList.reserve(InitialCapacity);
        stateList.reserve(InitialCapacity);
        hasTweenList = true;
    }
}

Tween& TweenPool::CreateModel() {
    EnsureTweenList();
    Tween* model = nullptr;
    int index = -1;
    if (!isLocked) {
        index = FirstRecyclable();
        if (index >= 0) {
            model = tweenList[static_cast<std::size_t>(index)].get();
            model->Clear();
        }
    }
    if (model == nullptr) {
        auto created = std::make_shared<TweenModel>(this);
        created->Clear();
        model = created.get();
        index = static_cast<int>(tweenList.size());
        stateList.push_back(created->state);
        tweenList.push_back(std::move(created));
        toVisit.Resize(tweenList.size());
        recyclable.Resize(tweenList.size());
    }
    model->HandOut(index, NextId(), engine::Time::frameCount());
    return *model;
}

int TweenPool::FirstRecyclable() {
    for (int at = recyclable.NextFrom(recyclableFrom); at >= 0; at = recyclable.NextFrom(at + 1)) {
        if (stateList[static_cast<std::size_t>(at)]->destoryCount == Tween::DESTORY_READY_TO_RECYCLE) {
            recyclableFrom = at;
            return at;
        }
        // Handed out or played again since its countdown ended.
        recyclable.Reset(at);
    }
    recyclableFrom = static_cast<int>(tweenList.size());
    return -1;
}

void TweenPool::Tick() {
    EnsureTweenList();
    KesTween::UpdateDeltaTime();
    const int frame = engine::Time::frameCount();
    // A step may tick the pool again (a nested tick); the outer walk resumes where it stood.
    const Walk outer = walk;
    walk = Walk{};
    std::exception_ptr lastError;
    if (maxPlayingIndex >= 0 && !tweenList.empty()) {
        const TimeFuncs::TickScope frameTimes;
        // The frame times of the engine's sources, by TimeType, for the tweens advanced inline.
        const float deltas[3] = {TimeFuncs::GetFunc(TimeType::Scaled)(), TimeFuncs::GetFunc(TimeType::Unscaled)(),
                                 TimeFuncs::GetFunc(TimeType::Fixed)()};
        walk.running = true;
        walk.bound = std::min(maxPlayingIndex, static_cast<int>(tweenList.size()) - 1);
        // The walk reads the marks afresh after every step it runs: a tween played by an earlier one
        // further on (within the bound) still gets its visit in this tick, as in a walk over every
        // index. Between steps nothing marks a tween or moves one, so it walks a copy of a word.
        int at = toVisit.NextFrom(0);
        while (at >= 0 && at <= walk.bound) {
            const int wordStart = at - at % 64;
            std::uint64_t marks = toVisit.WordOf(at) & (~std::uint64_t{0} << (at % 64));
            int resumeFrom = wordStart + 64;
            while (marks != 0) {
                at = wordStart + std::countr_zero(marks);
                if (at > walk.bound) {
                    break;
                }
                marks &= marks - 1;
                TickState& state = *stateList[static_cast<std::size_t>(at)];
                if (!state.isPlaying) {
                    if (state.destoryCount >= 2) {
                        --state.destoryCount;
                        walk.lastActive = at;
                        if (state.destoryCount == Tween::DESTORY_READY_TO_RECYCLE) {
                            recyclable.Set(at);
                            recyclableFrom = std::min(recyclableFrom, at);
                        }
                    }
                    if (state.destoryCount < 2) {
                        // Idle or ready to recycle: nothing for the tick until a play or a destroy.
                        toVisit.Reset(at);
                    }
                } else if (state.destoryCount <= Tween::DESTORY_NOT) {
                    if (!AdvanceInLane(state, frame, deltas)) {
                        at = Visit(at, frame, lastError);
                        walk.lastActive = at;
                        resumeFrom = at + 1;
                        break;
                    }
                    walk.lastActive = at;
                }
            }
            at = toVisit.NextFrom(resumeFrom);
        }
        walk.running = false;
    }
    if (!isUpdatedPlayingMax) {
        maxPlayingIndex = walk.lastActive;
    }
    isUpdatedPlayingMax = false;
    walk = outer;
    FlushMainThreadQueue();
    if (lastError) {
        std::rethrow_exception(lastError);
    }
}

int TweenPool::Visit(int at, int frame, std::exception_ptr& lastError) {
    walk.at = at;
    Tween& tween = *tweenList[static_cast<std::size_t>(at)];
    try {
        if (!tween.HasStep()) {
            tween.SetUpdate();
        }
        if (tween.CreatedFrameCount() != frame && tween.HasStep()) {
            tween.RunStep();
        }
    } catch (...) {
        lastError = std::current_exception();
        engine::Debug::LogWarning(std::string("[KesTween] Error In Update /") + TweenTypeName(tween.Type()) + "/" +
                                  tween.CallerInfo() + "/" + gameObject()->name);
        engine::Debug::LogWarning(ErrorText(lastError));
        if (IsMissingTarget(lastError)) {
            tween.Cancel(tween.Id());
        }
    }
    // Tweens taken out of the list by the step moved the walk's position.
    return walk.at;
}

void TweenPool::RunOnMainThread(Action action) {
    if (!action) {
        return;
    }
    std::lock_guard lock(funcOnMainLock);
    funcOnMainList.push_back(std::move(action));
    useThreadDispather.store(true, std::memory_order_seq_cst);
}

void TweenPool::FlushMainThreadQueue() {
    if (!useThreadDispather.load(std::memory_order_seq_cst)) {
        return;
    }
    {
        // Take the queued actions out under the lock and run them outside it: an action may queue
        // another one (which then runs in the next flush) and worker threads need not wait for the run.
        std::lock_guard lock(funcOnMainLock);
        flushing.swap(funcOnMainList);
        useThreadDispather.store(false, std::memory_order_seq_cst);
    }
    std::exception_ptr lastError;
    for (Action& action : flushing) {
        try {
            action();
        } catch (...) {
            if (lastError) {
                engine::Debug::LogWarning("[KesTween] Error In MainThread action /" + ErrorText(lastError));
            }
            lastError = std::current_exception();
        }
    }
    flushing.clear();
    if (lastError) {
        std::rethrow_exception(lastError);
    }
}

void TweenPool::Cancel(engine::GameObject* target) {
    if (target == nullptr || !hasTweenList) {
        return;
    }
    // Index loop: cancelling may run code that hands out new tweens.
    for (std::size_t i = 0; i < tweenList.size(); ++i) {
        Tween& tween = *tweenList[i];
        if (tween.IsPlaying() && tween.TargetObject() == target) {
            tween.Cancel(tween.Id());
        }
    }
}

void TweenPool::CancelAll() {
    if (!hasTweenList) {
        DebugForEditor::Log("[KesTween] TweenList is null");
        return;
    }
    for (std::size_t i = 0; i < tweenList.size(); ++i) {
        Tween& tween = *tweenList[i];
        if (tween.IsPlaying()) {
            tween.Cancel(tween.Id());
        }
    }
}

TweenTracker& TweenPool::GetTracker(const std::string& key) {
    return trackers[key];
}

Tween* TweenPool::FindTween(int id) const {
    for (const auto& tween : tweenList) {
        if (tween->Id() == id) {
            return tween.get();
        }
    }
    return nullptr;
}

Tween& TweenPool::GetTween(int id) const {
    if (Tween* found = FindTween(id)) {
        return *found;
    }
    throw std::runtime_error("not found tween. id = " + std::to_string(id));
}

Tween& TweenPool::GetTween(const std::string& tweenName) const {
    for (const auto& tween : tweenList) {
        if (tween->Name() == tweenName) {
            return *tween;
        }
    }
    std::string message = "not found tween. Name = " + tweenName + "/" + gameObject()->name + "/";
    for (const auto& tween : tweenList) {
        message += tween->Name() + ",";
    }
    throw std::runtime_error(message);
}

int TweenPool::GetTweenIndex(int id) const {
    for (std::size_t i = 0; i < tweenList.size(); ++i) {
        if (tweenList[i]->Id() == id) {
            return static_cast<int>(i);
        }
    }
    throw std::runtime_error("not found tween. id = " + std::to_string(id));
}

int TweenPool::FindIndex(const Tween& tween) const {
    // The index at hand-out is right unless tweens were removed before it since.
    const int known = tween.PlayingIndex();
    if (known >= 0 && known < static_cast<int>(tweenList.size()) && tweenList[known].get() == &tween) {
        return known;
    }
    for (std::size_t i = 0; i < tweenList.size(); ++i) {
        if (tweenList[i].get() == &tween) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int TweenPool::GetIndex(const Tween& tween) const {
    const int index = FindIndex(tween);
    if (index < 0) {
        throw std::runtime_error("[KesTween] Does not find tween " + tween.Name() + "(" + std::to_string(tween.Id()) +
                                 ")");
    }
    return index;
}

void TweenPool::UpdateMaxPlayingIndex(int index) {
    if (maxPlayingIndex < index) {
        maxPlayingIndex = std::min(index, static_cast<int>(tweenList.size()) - 1);
    }
    isUpdatedPlayingMax = true;
}

void TweenPool::KeepCountingDown(const Tween& tween) {
    const int index = FindIndex(tween);
    if (index < 0) {
        return;
    }
    MarkForTick(index);
    if (index > maxPlayingIndex) {
        UpdateMaxPlayingIndex(index);
    }
}

void TweenPool::ApplyInitialInformation(int groupId) {
    if (InitialInformations* found = GetInitialInformations(groupId)) {
        found->Apply();
    }
}

InitialInformations* TweenPool::GetInitialInformations(int groupId) {
    if (!initialList) {
        return nullptr;
    }
    for (InitialInformations& informations : *initialList) {
        if (informations.TargetTweenId == groupId) {
            return &informations;
        }
    }
    return nullptr;
}

Tween& TweenPool::AddGroup() {
    Tween& group = KesTween::Sequance(this);
    group.SetCaller("AddGroup");
    group.SetName("Group" + std::to_string(group.Id()));
    groupIdList.push_back(group.Id());
    return group;
}

Tween& TweenPool::GetGroup(int position) const {
    if (position < 0 || position >= static_cast<int>(groupIdList.size())) {
        throw std::out_of_range("[KesTween] No group at position " + std::to_string(position));
    }
    return GetTween(groupIdList[static_cast<std::size_t>(position)]);
}

void TweenPool::RemoveGroup(Tween& group) {
    const int groupId = group.Id();
    groupIdList.erase(std::remove(groupIdList.begin(), groupIdList.end(), groupId), groupIdList.end());
    if (initialList) {
        auto& list = *initialList;
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [groupId](const InitialInformations& i) { return i.TargetTweenId == groupId; }),
                   list.end());
    }
    group.Remove();
}

void TweenPool::AddTween(Tween& parent, Tween& child) {
    parent.AddChild(child);
}

void TweenPool::AddChildTween(Tween& parent, Tween& child) {
    parent.AddChild(child);
}

void TweenPool::RemoveTween(Tween& group, Tween& tween) {
    group.RemoveChild(tween);
    tween.Remove();
}

void TweenPool::RemoveTween(Tween& tween) {
    TakeOut(tween);
}

void TweenPool::TakeOut(Tween& tween) {
    const auto found = std::find_if(tweenList.begin(), tweenList.end(),
                                    [&tween](const std::shared_ptr<Tween>& t) { return t.get() == &tween; });
    if (found == tweenList.end()) {
        return;
    }
    const int index = static_cast<int>(found - tweenList.begin());
    removed.push_back(*found);
    tweenList.erase(found);
    stateList.erase(stateList.begin() + index);
    toVisit.Erase(index);
    recyclable.Erase(index);
    if (recyclableFrom > index) {
        --recyclableFrom;
    }
    if (walk.running) {
        // The entries behind the removed one moved down by one; so do the tick's position, its
        // bound and its last active index, so that the walk neither skips nor repeats a tween.
        for (int* position : {&walk.at, &walk.bound, &walk.lastActive}) {
            if (*position >= index) {
                --*position;
            }
        }
    }
}

std::string TweenPool::GetTargetPath(engine::GameObject* target) const {
    if (target == nullptr) {
        return {};
    }
    if (target == gameObject()) {
        return gameObject()->name;
    }
    return PathBelow(*transform(), target);
}

engine::GameObject* TweenPool::GetTargetObject(const std::string& path) const {
    const engine::Transform* node = transform();
    std::size_t start = path.find('/');
    while (node != nullptr && start != std::string::npos) {
        const std::size_t end = path.find('/', start + 1);
        const std::string part = path.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
        const engine::Transform* next = nullptr;
        for (const engine::Transform* child : node->children()) {
            if (child->gameObject()->name == part) {
                next = child;
                break;
            }
        }
        node = next;
        start = end;
    }
    return node != nullptr ? node->gameObject() : nullptr;
}

void TweenPool::RefindAllTargetObject() {
    throw std::runtime_error("[KesTween] for Editor method");
}

void TweenPool::RefindTargetObject(Tween&) {
    throw std::runtime_error("[KesTween] for Editor method");
}

void TweenPool::DontDestroy() {
    engine::DontDestroyOnLoad(gameObject());
}

} // namespace KesUtil::Tween
