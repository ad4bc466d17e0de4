/*
 * Runs a tween: a single step advances a rate from 0 to 1, turns it into a value, writes that to
 * the target and calls the subscribers, while a group's step starts other tweens and watches for
 * them to stop. The rate and repeat count in the TickState tell a step where it stands: rate 0
 * opens a cycle and rate 1 closes it. The last cycle goes through Complete, which retires the
 * tween unless its completion is locked. The setters for ease, time source and writer also refresh
 * the lane, which tells the pool's tick whether it may bypass the step.
 */
#include "Runtime/Tween/Tween.h"

#include "Runtime/Tween/MultiTween.h"
#include "Runtime/Tween/TweenCancelObject.h"
#include "Runtime/Tween/TweenPool.h"
#include "Runtime/Tween/TweenTracker.h"
#include "Runtime/Tween/UpdateFuncs.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

#include <algorithm>
#include <charconv>
#include <sstream>
#include <stdexcept>

namespace KesUtil::Tween {

namespace {

// The bare member name of a compiler's function signature: "void Foo::Bar(int)" gives "Bar".
std::string_view MemberName(std::string_view signature) {
    // The parameters go first, so that a "::" or a space inside them cannot be taken for the one
    // before the name. A free function such as "int main()" has no scope and is cut at its last
    // space instead.
    signature = signature.substr(0, signature.find('('));
    const std::size_t scope = signature.rfind("::");
    if (scope != std::string_view::npos) {
        signature.remove_prefix(scope + 2);
    }
    const std::size_t space = signature.rfind(' ');
    if (space != std::string_view::npos) {
        signature.remove_prefix(space + 1);
    }
    return signature;
}

// Adds the callback, after dropping the present ones when asked.
void AddSubscriber(Subscribers<>& list, Tween::Callback callback, bool clearFirst) {
    if (clearFirst) {
        list.Clear();
    }
    list.Add(std::move(callback));
}

std::string VectorText(const engine::Vector4& v) {
    std::ostringstream text;
    text << "(" << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ")";
    return text.str();
}

} // namespace

// ownState must stay declared before state in the class, because members are initialized in
// declaration order and state may take its pointer from ownState.
Tween::Tween(TweenPool* owner)
    : ownState(owner == nullptr ? std::make_unique<TickState>() : nullptr),
      state(owner != nullptr ? &owner->NewTickState() : ownState.get()), pool(owner) {}

// ---- Running ----

Tween& Tween::Play(bool applyInitialInformation) {
    // Starts over rather than resuming: rate 0 with repeat count 0 is what makes the next step
    // fire the start callbacks. No step runs here; a pooled tween is only marked for the tick.
    // Groups pass false when they start their children, which leaves out the pool's initial
    // information.
    ClearData();
    state->rate = 0;
    state->isPlaying = true;
    state->destoryCount = DESTORY_NOT;
    state->currentRepeatCount = 0;
    if (pool != nullptr) {
        if (applyInitialInformation) {
            pool->ApplyInitialInformation(id);
        }
        const int index = PoolIndex();
        pool->MarkForTick(index);
        pool->UpdateMaxPlayingIndex(index);
    }
    return *this;
}

Tween& Tween::Pause() {
    // The rate is kept, but Play resets it. A group watches only this flag, so a paused child
    // counts as ended for its group.
    state->isPlaying = false;
    return *this;
}

Tween& Tween::InitialUpdate() {
    // Runs one step at once instead of waiting for the tick, and only at the start of a cycle; a
    // tween already under way is left alone.
    if (state->rate == 0) {
        if (step == nullptr) {
            SetUpdate();
        }
        RunStep();
    }
    return *this;
}

Tween& Tween::Cancel(int cancelId) {
    // A recycled tween carries a new id, so a caller still holding the old one has no effect on
    // the tween's next use.
    if (cancelId != id || IsDestroyed()) {
        return *this;
    }
    state->isPlaying = false;
    // Children are locked when they join a group, so their own Cancel merely stops them; they are
    // retired along with the group below. No completion callback runs on this path.
    if (IsGrouped()) {
        for (Tween* child : GetChildList()) {
            child->Cancel(child->Id());
        }
    }
    if (!isLockedComplete) {
        destoryAndClear();
    }
    return *this;
}

Tween& Tween::Skip(int skipId) {
    // A rate of exactly 1 means the tween has already finished, so its completion callbacks are
    // not run a second time.
    if (skipId != id || IsDestroyed() || state->rate == 1.0f) {
        return *this;
    }
    if (!IsGrouped()) {
        // The step below sees rate 1 and therefore skips its own start handling, so the late
        // values and the start callbacks have to be dealt with here.
        if (state->rate == 0) {
            setValuesByFunc();
            if (state->currentRepeatCount == 0) {
                onStart.Invoke();
            }
        }
        // Jumping to the last rate of the last cycle makes the step write the end value and
        // complete. With a repeat count of 3 the counter goes straight to 3; an endless tween ends
        // too, since both are then -1.
        state->rate = 1.0f;
        state->currentRepeatCount = repeatCount;
        SingleStep();
        return *this;
    }
    if (state->rate == 0 && state->currentRepeatCount == 0) {
        onStart.Invoke();
    }
    // Each child is skipped under its current id, so the id check passes; children that have
    // already finished return unchanged.
    for (Tween* child : GetChildList()) {
        child->Skip(child->Id());
    }
    onRepeat.Invoke(*this, repeatCount);
    state->rate = 1.0f;
    Complete();
    return *this;
}

// ---- Subscriptions ----

Tween& Tween::SubscribeStart(Callback callback, bool clearSubscribe) {
    AddSubscriber(onStart, std::move(callback), clearSubscribe);
    return *this;
}

Tween& Tween::ClearSubscribeStart() {
    onStart.Clear();
    return *this;
}

Tween& Tween::SubscribeComplete(Callback callback, bool clearSubscribe) {
    AddSubscriber(onComplete, std::move(callback), clearSubscribe);
    return *this;
}

Tween& Tween::ClearSubscribeComplete() {
    onComplete.Clear();
    return *this;
}

Tween& Tween::SubscribeUpdate(UpdateCallback callback) {
    onUpdate.Add(std::move(callback));
    // An update subscriber must be called with every new value, which the inline lanes do not do,
    // so the tween falls back to its step.
    RefreshLane();
    return *this;
}

Tween& Tween::SubscribeRepeat(RepeatCallback callback) {
    onRepeat.Add(std::move(callback));
    return *this;
}

// ---- Settings ----

Tween& Tween::SetEase(EaseType ease) {
    // The type is stored before the function, because SetEaseFunc compares the function with the
    // table entry of the stored type.
    state->easeType = ease;
    SetEaseFunc(EaseFuncs::GetFunc(ease));
    return *this;
}

void Tween::SetEaseFunc(EaseFunction function) {
    easeFunc = function;
    // The null test keeps a type without a table entry from matching a null function and being
    // evaluated from the table.
    state->easeIsOwnType = function != nullptr && function == EaseFuncs::GetFunc(state->easeType);
    RefreshLane();
}

Tween& Tween::SetRepeat(int count) {
    // Counts the cycles after the first: 2 gives three cycles, numbered 0, 1 and 2, and the tween
    // completes when the counter equals this value. The counter rises from 0, so -1 is not met and
    // the tween keeps repeating.
    repeatCount = count;
    return *this;
}

Tween& Tween::SetRepeatForever() {
    return SetRepeat(-1);
}

Tween& Tween::SetTargetObject(engine::GameObject* target) {
    state->targetObject = engine::Ref<engine::GameObject>(target);
    return *this;
}

Tween& Tween::SetCaller(std::string_view memberName, std::string_view sourceFilePath, int sourceLineNumber) {
    char line[16];
    const auto written = std::to_chars(std::begin(line), std::end(line), sourceLineNumber);
    callerInfo.assign(memberName);
    callerInfo.append(",").append(sourceFilePath).append(",").append(line, written.ptr);
    return *this;
}

Tween& Tween::SetCaller(const std::source_location& caller) {
    return SetCaller(MemberName(caller.function_name()), caller.file_name(), static_cast<int>(caller.line()));
}

Tween& Tween::SetTimeType(TimeType source) {
    state->timeType = source;
    timeFunc = TimeFuncs::GetFunc(source);
    RefreshLane();
    return *this;
}

void Tween::SetTimeFunc(TimeFunction function) {
    timeFunc = function;
    RefreshLane();
}

void Tween::SetUpdateFunc(UpdateFunction function) {
    updateFunc = function;
    RefreshLane();
}

Tween& Tween::SetType(TweenType kind) {
    // For a spawn, the string option must be set before this call, because SetUpdate picks the
    // waiting step from it.
    type = kind;
    SetUpdate();
    return *this;
}

void Tween::SetChildDataList(std::vector<int> list) {
    childDataList = std::move(list);
    hasChildDataList = true;
}

EaseFunction Tween::EaseFunc() {
    // Filled on first use and through the setter, so the lane is worked out again once the ease is
    // known.
    if (easeFunc == nullptr) {
        SetEaseFunc(EaseFuncs::GetFunc(state->easeType));
    }
    return easeFunc;
}

TimeFunction Tween::TimeFunc() {
    if (timeFunc == nullptr) {
        SetTimeFunc(TimeFuncs::GetFunc(state->timeType));
    }
    return timeFunc;
}

UpdateFunction Tween::UpdateFunc() {
    if (updateFunc == nullptr) {
        UpdateFuncs::SetUpdateFunc(*this);
    }
    return updateFunc;
}

engine::GameObject* Tween::TargetObject() const {
    return state->targetObject.get();
}

// ---- Steps ----

void Tween::SetUpdate() {
    switch (type) {
    case TweenType::Sequance:
    case TweenType::Virtual:
        step = &Tween::SequanceStep;
        return;
    case TweenType::Spawn:
        if (stringData == SPAWN_OPTION_ALL) {
            step = &Tween::SpawnWaitAllStep;
        } else if (stringData == SPAWN_OPTION_ANY_CANCEL || stringData == SPAWN_OPTION_ANY_SKIP ||
                   stringData == SPAWN_OPTION_ANY_KEEP) {
            step = &Tween::SpawnWaitAnyStep;
        } else {
            // An unknown option is logged and treated as waiting for all children, so the spawn
            // still has a step to run.
            engine::Debug::LogError("Spawn Option ERROR");
            step = &Tween::SpawnWaitAllStep;
        }
        return;
    default:
        step = &Tween::SingleStep;
        break;
    }
    RefreshLane();
}

void Tween::RefreshLane() {
    // The engine's own time sources only: the real-time step may be measured again by a tick run
    // from inside a step, so a tween of that source reads it when it runs.
    const bool engineTime =
        state->timeType != TimeType::Real && timeFunc != nullptr && timeFunc == TimeFuncs::GetFunc(state->timeType);
    // The lane bypasses the step only if nothing the step would do is lost: a single tween, its
    // own table ease, an engine time source and no update subscribers. A time source not yet
    // resolved is null and keeps the tween on its step, whose first run fills it in.
    const bool plain = step == &Tween::SingleStep && state->easeIsOwnType && engineTime && onUpdate.Empty();
    state->lane = plain ? UpdateFuncs::LaneOf(updateFunc) : TickLane::Step;
}

void Tween::SingleStep() {
    TickState& s = *state;
    // Looking up the source also stores it if it was missing, which refreshes the lane for later
    // ticks.
    const TimeFunction source = TimeFunc();
    const float dt = source != nullptr ? source() : 0.0f;
    // True only in the first cycle, since a repeat starts with a counter above 0. Late values are
    // set before the start callbacks and before the value is computed from them.
    if (s.rate == 0 && s.currentRepeatCount == 0) {
        setValuesByFunc();
        onStart.Invoke();
    }
    // A cycle of no length (or a negative one) is over in its first step; dividing by it would
    // leave the rate at NaN or below zero, and the tween would never end.
    s.rate = s.time > 0 ? std::min(1.0f, s.rate + dt / s.time) : 1.0f;
    const EaseFunction ease = EaseFunc();
    if (s.easeIsOwnType) {
        // The ease of the tween's own type: evaluated without going through the interface.
        s.currentValue = EaseFuncs::Apply(
            s.originValue, s.diffValue, s.easeType == EaseType::Linear ? s.rate : EaseFuncs::Share(s.easeType, s.rate));
    } else if (ease != nullptr) {
        s.currentValue = ease(*this);
    }
    if (const UpdateFunction writer = UpdateFunc()) {
        writer(*this);
    }
    onUpdate.Invoke(s.currentValue);
    // An exact comparison works because the rate is capped at 1 above. With a time of 2 and steps
    // of 0.5 the rate goes 0.25, 0.5, 0.75, 1; a longer last step is cut to 1 as well.
    if (s.rate == 1.0f) {
        if (repeatCount == s.currentRepeatCount) {
            Complete();
            ClearData();
        } else {
            // The next cycle starts from zero, so time left over from the last step is not carried
            // into it. Subscribers receive the number of the cycle about to start, beginning with
            // 1.
            s.rate = 0;
            ++s.currentRepeatCount;
            onRepeat.Invoke(*this, s.currentRepeatCount);
        }
    }
}

void Tween::StartCycle() {
    setValuesByFunc();
    if (state->currentRepeatCount == 0) {
        onStart.Invoke();
    }
    // A marker for a running group, not its progress: any value between 0 and 1 keeps later steps
    // from starting the cycle again or taking it as finished.
    state->rate = 0.5f;
    CollectChildren(watched);
}

void Tween::EndCycle() {
    if (repeatCount == state->currentRepeatCount) {
        state->rate = 1.0f;
        Complete();
        ClearData();
        return;
    }
    // Rate 0 makes the group's next step call StartCycle, which collects the children afresh and
    // plays them again.
    state->rate = 0;
    ++state->currentRepeatCount;
    ClearData();
    onRepeat.Invoke(*this, state->currentRepeatCount);
}

void Tween::SequanceStep() {
    if (state->rate == 0) {
        StartCycle();
        sequanceIndex = 0;
        // Without children there is nothing to watch, so the sequence completes at once, whatever
        // its repeat count.
        if (watched.empty()) {
            Complete();
            return;
        }
        watched[0]->Play(false);
        return;
    }
    const int count = static_cast<int>(watched.size());
    if (sequanceIndex < count) {
        // At most one child is started per step. With two children, the index goes to 1 when the
        // first stops and to 2 when the second does; the step after that finds the index past the
        // end and closes the cycle.
        if (!watched[sequanceIndex]->IsPlaying()) {
            ++sequanceIndex;
            if (sequanceIndex < count) {
                watched[sequanceIndex]->Play(false);
            }
        }
        onUpdate.Invoke(state->currentValue);
        return;
    }
    EndCycle();
}

void Tween::SpawnWaitAllStep() {
    if (state->rate == 0) {
        StartCycle();
        for (Tween* child : watched) {
            child->Play(false);
        }
    }
    // Tested before ended children are removed, so a spawn whose last child has stopped closes its
    // cycle one step later. A spawn without children closes it in the same step that opened it.
    if (watched.empty()) {
        EndCycle();
        return;
    }
    // Walking backwards keeps the indexes still to be visited valid after an erase.
    for (int i = static_cast<int>(watched.size()) - 1; i >= 0; --i) {
        if (!watched[i]->IsPlaying()) {
            watched.erase(watched.begin() + i);
        }
    }
    onUpdate.Invoke(state->currentValue);
}

void Tween::SpawnWaitAnyStep() {
    if (state->rate == 0) {
        StartCycle();
        for (Tween* child : watched) {
            child->Play(false);
        }
    }
    if (watched.empty()) {
        EndCycle();
        return;
    }
    bool anyEnded = false;
    for (int i = static_cast<int>(watched.size()) - 1; i >= 0; --i) {
        if (!watched[i]->IsPlaying()) {
            watched.erase(watched.begin() + i);
            anyEnded = true;
        }
    }
    // The first child to stop decides for the rest: skipped ones jump to their end values and run
    // their completion callbacks, cancelled ones stop where they are, and with the keep option
    // neither call is made. Emptying the list lets the next step close the cycle.
    if (anyEnded) {
        for (int i = static_cast<int>(watched.size()) - 1; i >= 0; --i) {
            Tween* other = watched[i];
            if (stringData == SPAWN_OPTION_ANY_SKIP) {
                other->Skip(other->Id());
            } else if (stringData == SPAWN_OPTION_ANY_CANCEL) {
                other->Cancel(other->Id());
            }
        }
        watched.clear();
    }
    onUpdate.Invoke(state->currentValue);
}

void Tween::Complete() {
    // The flag drops before the callbacks run, so they already see the tween as stopped.
    state->isPlaying = false;
    onComplete.Invoke();
    // A locked tween, such as a group's child, stays intact after its end so that a repeating
    // group can play it again; the group retires it later.
    if (!isLockedComplete) {
        destoryAndClear();
    }
}

void Tween::destoryAndClear() {
    // Children are retired here even if locked, and before Clear, which empties the list of ids
    // they are found by.
    for (Tween* child : GetChildList()) {
        child->destoryAndClear();
    }
    if (pool == nullptr || !pool->IsLocked()) {
        Clear();
    }
    // Set after Clear, which resets the count to zero. From here IsDestroyed is true, so later
    // Cancel and Skip calls are ignored.
    state->destoryCount = DESTORY_WAIT_3FRAME;
    if (pool != nullptr) {
        pool->KeepCountingDown(*this);
    }
}

void Tween::ClearData() {
    data.reset();
    watched.clear();
}

void Tween::setValuesByFunc() {
    // Lets values be worked out when the tween starts instead of when it was set up.
    if (lateSetValueFunc) {
        lateSetValueFunc(*this);
    }
}

// ---- Groups ----

Tween& Tween::AddChild(Tween& child) {
    // From here the group decides when the child plays, and the lock keeps the child from retiring
    // itself at its own end.
    child.state->isPlaying = false;
    child.isLockedComplete = true;
    // Children of 1 and 2 seconds make a sequence of 3 seconds or a spawn of 2. Group steps do not
    // read this time; they go by whether the children are playing.
    if (type == TweenType::Sequance) {
        state->time += child.state->time;
    } else if (type == TweenType::Spawn) {
        state->time = std::max(state->time, child.state->time);
    }
    hasChildDataList = true;
    childDataList.push_back(child.id);
    return *this;
}

Tween& Tween::AddTo(Tween& group) {
    group.AddChild(*this);
    return *this;
}

Tween& Tween::AddTo(MultiTween& builder) {
    builder.AddChild(*this);
    return *this;
}

void Tween::SetParent(Tween& group) {
    group.AddChild(*this);
}

Tween& Tween::InsertChild(Tween& child, int position) {
    child.state->isPlaying = false;
    child.isLockedComplete = true;
    hasChildDataList = true;
    // Positions outside the list are pulled to its ends: with three children, -1 inserts at the
    // front and 9 appends.
    const int at = std::clamp(position, 0, static_cast<int>(childDataList.size()));
    childDataList.insert(childDataList.begin() + at, child.id);
    return *this;
}

void Tween::RemoveChild(Tween& child) {
    RemoveChildId(child.id);
}

void Tween::RemoveChildId(int childId) {
    if (!IsGrouped()) {
        return;
    }
    // Searches nested groups too; a child that is not a group returns at once. Each level drops at
    // most one entry, and a child that is playing is not stopped.
    for (Tween* nested : GetChildList()) {
        nested->RemoveChildId(childId);
    }
    const auto found = std::find(childDataList.begin(), childDataList.end(), childId);
    if (found != childDataList.end()) {
        childDataList.erase(found);
    }
}

void Tween::Remove() {
    if (IsGrouped()) {
        for (Tween* child : GetChildList()) {
            child->Remove();
        }
    }
    if (pool != nullptr) {
        pool->RemoveTween(*this);
    }
}

void Tween::CollectChildren(std::vector<Tween*>& out) const {
    // Cleared even when there are no children to collect, so a caller never keeps stale pointers.
    // Filling the caller's vector also lets a repeating group reuse its storage.
    out.clear();
    // The Bezier kinds keep path points, not child ids, in their list.
    if (!hasChildDataList || pool == nullptr || type == TweenType::Bezier || type == TweenType::BezierWorld) {
        return;
    }
    for (int childId : childDataList) {
        out.push_back(&pool->GetTween(childId));
    }
}

std::vector<Tween*> Tween::GetChildList() const {
    std::vector<Tween*> children;
    CollectChildren(children);
    return children;
}

int Tween::GetChildCount() const {
    // Counts list entries, so for the Bezier kinds this is the number of stored path entries
    // rather than of child tweens.
    return hasChildDataList ? static_cast<int>(childDataList.size()) : 0;
}

Tween* Tween::GetPlayingChild() const {
    // The watched list is filled only while a cycle runs, and the index equals its size once the
    // last child has stopped; both cases give null.
    if (type != TweenType::Sequance || sequanceIndex < 0 || sequanceIndex >= static_cast<int>(watched.size())) {
        return nullptr;
    }
    return watched[sequanceIndex];
}

int Tween::PoolIndex() const {
    return pool != nullptr ? pool->GetIndex(*this) : -1;
}

// ---- Handles ----

Tween& Tween::SetTracker(TweenTracker& tracker) {
    tracker.SetTween(this);
    return *this;
}

Tween& Tween::SetTracker(const std::string& key) {
    // A named tracker belongs to the pool, so without one the call does nothing.
    if (pool != nullptr) {
        pool->GetTracker(key).SetTween(this);
    }
    return *this;
}

Tween& Tween::SetCancelObject(TweenCancelObject& cancelObject) {
    cancelObject.SetTween(this);
    return *this;
}

TweenTracker Tween::Tracker() {
    return TweenTracker(this);
}

TweenCancelObject Tween::CancelObject() {
    return TweenCancelObject(this);
}

TweenAwaiter Tween::GetAwaiter() {
    return TweenAwaiter(*this);
}

engine::Task<Tween*> Tween::GetTask() {
    co_return co_await GetAwaiter();
}

void Tween::SetParent(std::vector<engine::Task<Tween*>>& tasks) {
    tasks.push_back(GetTask());
}

// ---- Copy and clear ----

Tween& Tween::Copy(TweenPool* targetPool) {
    TweenPool* into = targetPool != nullptr ? targetPool : pool;
    // A copy needs a pool to create it, so a tween without one can be copied only into a pool
    // passed in.
    if (into == nullptr) {
        throw std::runtime_error("[KesTween] TweenPool is null");
    }
    Tween& copy = into->CreateModel();
    copy.name = name + "_copy";
    copy.onStart.CopyFrom(onStart);
    copy.onComplete.CopyFrom(onComplete);
    copy.onUpdate.CopyFrom(onUpdate);
    copy.lateSetValueFunc = lateSetValueFunc;
    copy.state->easeType = state->easeType;
    // The getters resolve a missing ease, writer or time source on this tween first, so the copy
    // receives the functions actually in use.
    copy.SetEaseFunc(EaseFunc());
    copy.updateFunc = UpdateFunc();
    copy.state->timeType = state->timeType;
    copy.timeFunc = TimeFunc();
    copy.stringData = stringData;
    copy.SetType(type);
    copy.state->targetObject = state->targetObject;
    copy.state->originValue = state->originValue;
    copy.state->diffValue = state->diffValue;
    copy.state->time = state->time;
    copy.isLockedComplete = isLockedComplete;
    copy.state->createdFrameCount = state->createdFrameCount;
    copy.callerInfo = callerInfo + "(copy)";
    copy.state->rate = 0;
    copy.state->isPlaying = false;
    copy.state->destoryCount = DESTORY_NOT;
    // The copy runs a single cycle: neither the repeat count nor the repeat subscribers are taken
    // over, and it stays stopped until it is played.
    copy.repeatCount = 0;
    copy.state->currentRepeatCount = 0;
    copy.ClearData();
    copy.onRepeat.Clear();
    // Path entries can be copied as they are, but child ids mean something only within their pool.
    // A group's children are therefore copied too, recursively into the same pool, and added under
    // their new ids.
    if (type == TweenType::Bezier || type == TweenType::BezierWorld) {
        copy.SetChildDataList(childDataList);
    } else if (IsGrouped()) {
        copy.SetChildDataList({});
        for (Tween* child : GetChildList()) {
            copy.AddChild(child->Copy(into));
        }
    }
    // The writer, the time source and the update subscribers were assigned without their setters,
    // so the lane has to be worked out from the final settings.
    copy.RefreshLane();
    return copy;
}

void Tween::Clear() {
    // Returns the tween to default settings for its next use. The id, name, values, time and
    // string option are not touched.
    state->rate = 0;
    onStart.Clear();
    onComplete.Clear();
    onUpdate.Clear();
    onRepeat.Clear();
    lateSetValueFunc = nullptr;
    SetEase(EaseType::Linear);
    // With no writer stored, the next step that asks for one has it chosen again for the tween's
    // new kind.
    updateFunc = nullptr;
    SetTimeType(TimeType::Scaled);
    state->isPlaying = false;
    state->destoryCount = DESTORY_NOT;
    repeatCount = 0;
    ClearData();
    state->currentRepeatCount = 0;
    childDataList.clear();
    hasChildDataList = false;
    SetType(TweenType::None);
    state->targetObject = engine::Ref<engine::GameObject>();
    callerInfo.clear();
    isLockedComplete = false;
    state->createdFrameCount = 0;
    RefreshLane();
}

void Tween::HandOut(int index, int newId, int frameCount) {
    playingIndex = index;
    // The new id makes calls that carry an earlier id miss this tween. Since Play runs no step,
    // the caller can still configure the tween after it is handed out.
    id = newId;
    char digits[16];
    const auto written = std::to_chars(std::begin(digits), std::end(digits), newId);
    name.assign(digits, written.ptr);
    state->createdFrameCount = frameCount;
    Play(true);
}

// ---- Debug text ----

std::string Tween::ToString() const {
    // The target may be missing, in which case its name prints as "null".
    const engine::GameObject* target = TargetObject();
    std::ostringstream text;
    text << "Name:" << name << "\n"
         << "Hash:" << static_cast<const void*>(this) << "\n"
         << "Type:" << TweenTypeName(type) << "\n"
         << "Id : " << id << "\n"
         << "TargetObject:" << (target != nullptr ? target->name : std::string("null")) << "\n"
         << "OriginValue:" << VectorText(state->originValue) << "\n"
         << "DiffValue:" << VectorText(state->diffValue) << "\n"
         << "CurrentValue:" << VectorText(state->currentValue) << "\n"
         << "Time:" << state->time << "\n"
         << "IsPlaying:" << (state->isPlaying ? "True" : "False") << "\n"
         << "destoryCount:" << state->destoryCount << "\n"
         << "RepeatCount:" << repeatCount << "\n"
         << "CurrentRepeatCount:" << state->currentRepeatCount << "\n"
         << "ChildCount:" << GetChildCount();
    return text.str();
}

void Tween::PrintChilds() const {
    engine::Debug::Log("this->" + ToString());
    engine::Debug::Log("print childs-------------------");
    // Lists direct children only; a nested group shows its child count but not its members.
    for (const Tween* child : GetChildList()) {
        engine::Debug::Log(child->ToString());
    }
    engine::Debug::Log("print childs end-------------------");
}

} // namespace KesUtil::Tween
