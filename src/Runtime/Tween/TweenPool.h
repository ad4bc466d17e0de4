#pragma once

#include "Runtime/Tween/InitialInformations.h"
#include "Runtime/Tween/SlotBits.h"
#include "Runtime/Tween/TickStates.h"
#include "Runtime/Tween/TweenTracker.h"
#include "engine/core/Component.h"

#include <atomic>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace KesUtil::Tween {

class Tween;

// The component that owns tweens: it hands them out, ticks the playing ones once per frame (in
// Update), recycles destroyed ones after a three-frame countdown, and runs actions queued from
// other threads on the main thread after the tick.
//
// The tick visits only indexes 0 to MaxPlayingIndex (the scan bound), which is raised whenever a
// tween is played and lowered after each tick to the last index that still needed a visit, so idle
// tweens at the end of the list cost nothing. Within the bound it walks, in list order, only the
// tweens marked as needing a visit (playing or counting down): a play or a destroy marks a tween,
// and the tick unmarks the ones it finds idle, so idle tweens in between cost nothing either.
// The walk reads each tween's TickState, kept in the pool's dense blocks; a plain single tween in
// the middle of its cycle is advanced there inline (its TickLane), the others run their step.
class TweenPool : public engine::Component {
public:
    using Action = std::function<void()>;

    TweenPool();
    // A copied pool (an instantiated template) takes the authored settings, not the tweens.
    TweenPool(const TweenPool& other);
    TweenPool& operator=(const TweenPool&) = delete;
    ~TweenPool() override;

    void Update() override;

    // Hands out a tween: a destroyed one whose countdown has reached 1, else a new one. It is
    // cleared, gets a new id and is played; it first advances on the next frame's tick.
    Tween& CreateModel();

    // Queues an action for the main thread; safe from any thread. A missing action is ignored.
    void RunOnMainThread(Action action);

    void Cancel(engine::GameObject* target);
    void CancelAll();

    TweenTracker& GetTracker(const std::string& key);
    Tween& GetTween(int id) const;
    Tween& GetTween(const std::string& name) const;
    int GetTweenIndex(int id) const;
    int GetIndex(const Tween& tween) const;
    int NextId() { return nextId++; }
    void UpdateMaxPlayingIndex(int index);
    // Called when a tween of this pool is destroyed: raises the scan bound to its index, as a play
    // does, when the bound lies below it, so that its countdown runs to the end. A group destroys
    // its subtree when it ends, and the bound may already have dropped below children it made
    // after itself (those it never started, or the last one, which stopped a tick earlier).
    void KeepCountingDown(const Tween& tween);

    void ApplyInitialInformation(int groupId);
    InitialInformations* GetInitialInformations(int groupId);

    Tween& AddGroup();
    Tween& GetGroup(int position) const;
    void RemoveGroup(Tween& group);
    void AddTween(Tween& parent, Tween& child);
    void AddChildTween(Tween& parent, Tween& child);
    void RemoveTween(Tween& group, Tween& tween);
    void RemoveTween(Tween& tween);

    std::string GetTargetPath(engine::GameObject* target) const;
    engine::GameObject* GetTargetObject(const std::string& path) const;
    void RefindAllTargetObject();
    void RefindTargetObject(Tween& group);

    void DontDestroy();

    // The tweens in hand-out order; empty until the first hand-out or tick.
    const std::vector<std::shared_ptr<Tween>>& TweenList() const { return tweenList; }
    bool HasTweenList() const { return hasTweenList; }
    int MaxPlayingIndex() const { return maxPlayingIndex; }
    bool IsLocked() const { return isLocked; }
    void SetIsLocked(bool locked) { isLocked = locked; }
    std::vector<int>& GroupIdList() { return groupIdList; }
    // Snapshots applied when a group with their target id is played; absent unless authored.
    std::optional<std::vector<InitialInformations>>& InitialList() { return initialList; }

private:
    friend class Tween;

    // Where the running tick stands, so that a tween taken out of the list during the tick moves
    // the walk along with the entries behind it.
    struct Walk {
        bool running = false;
        int at = -1;
        int bound = -1;
        int lastActive = -1;
    };

    void Tick();
    // Marks the tween at that index for the next visits of the tick (played or destroyed).
    void MarkForTick(int index) { toVisit.Set(index); }
    // A tick state for a tween this pool is making.
    TickState& NewTickState() { return tickStates.Add(); }
    // Runs the step of the tween at that index; returns the index it stands at afterwards.
    int Visit(int at, int frame, std::exception_ptr& lastError);
    // The first tween ready to be handed out again (countdown 1), from index 0; -1 when none.
    int FirstRecyclable();
    void FlushMainThreadQueue();
    void EnsureTweenList();
    Tween* FindTween(int id) const;
    // The list index of that tween object; -1 when it is not in the list.
    int FindIndex(const Tween& tween) const;
    void TakeOut(Tween& tween);

    std::vector<int> groupIdList;
    // Declared before the tweens, which point into it, so that it outlives them.
    TickStates tickStates;
    std::vector<std::shared_ptr<Tween>> tweenList;
    // The tick state of each tween of tweenList, at the same index.
    std::vector<TickState*> stateList;
    bool hasTweenList = false;
    // The indexes of tweenList that the tick visits: every playing or counting-down tween, and
    // perhaps some idle ones that the next tick unmarks.
    SlotBits toVisit;
    // The indexes whose countdown reached 1 in a tick, and perhaps some that have been handed out
    // or played since, which the next hand-out unmarks: every tween ready to be handed out again is
    // marked, so a hand-out finds the first of them without looking at every tween before it.
    SlotBits recyclable;
    // No index below this one is marked in recyclable, so a hand-out starts looking there.
    int recyclableFrom = 0;
    Walk walk;
    std::optional<std::vector<InitialInformations>> initialList;
    int maxPlayingIndex = -1;
    bool isLocked = false;
    int nextId = 0;
    bool isUpdatedPlayingMax = false;
    std::map<std::string, TweenTracker> trackers;
    std::atomic<bool> useThreadDispather{false};
    std::mutex funcOnMainLock;
    std::vector<Action> funcOnMainList;
    std::vector<Action> flushing;
    // Tweens taken out of the list stay alive until the pool goes, since callers may still hold them.
    std::vector<std::shared_ptr<Tween>> removed;
};

} // namespace KesUtil::Tween
