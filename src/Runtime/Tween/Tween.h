#pragma once

#include "Runtime/Tween/EaseFuncs.h"
#include "Runtime/Tween/IEaseData.h"
#include "Runtime/Tween/IUpdateData.h"
#include "Runtime/Tween/SpawnType.h"
#include "Runtime/Tween/Subscribers.h"
#include "Runtime/Tween/TickState.h"
#include "Runtime/Tween/TimeFuncs.h"
#include "Runtime/Tween/TweenAwaiter.h"
#include "Runtime/Tween/TweenClasses.h"
#include "Runtime/Tween/TweenType.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"

#include <any>
#include <functional>
#include <memory>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
}

namespace KesUtil::Tween {

// A target writer: puts a tween's current value onto its target.
using UpdateFunction = void (*)(IUpdateData& data);

// One animated value or timer, or a group (sequence or spawn) of other tweens. Tweens are handed
// out, ticked and recycled by a TweenPool; KesTween fills them in. Configuration is fluent: setters
// and subscriptions return the tween. A recycled tween keeps its object but gets a new id, so code
// that outlives a run holds a TweenTracker rather than the tween. What the pool's tick reads every
// frame lives in a TickState that the pool keeps beside the others of its tweens.
class Tween : public IEaseData, public IUpdateData, public std::enable_shared_from_this<Tween> {
public:
    static constexpr int DESTORY_WAIT_3FRAME = 3;
    static constexpr int DESTORY_READY_TO_RECYCLE = 1;
    static constexpr int DESTORY_NOT = 0;
    static constexpr std::string_view SPAWN_OPTION_ALL = "A";
    static constexpr std::string_view SPAWN_OPTION_ANY_SKIP = "S";
    static constexpr std::string_view SPAWN_OPTION_ANY_CANCEL = "C";
    static constexpr std::string_view SPAWN_OPTION_ANY_KEEP = "K";

    using Callback = std::function<void()>;
    using UpdateCallback = std::function<void(const engine::Vector4& value)>;
    using RepeatCallback = std::function<void(Tween& tween, int repeat)>;
    using TweenCallback = std::function<void(Tween& tween)>;

    explicit Tween(TweenPool* pool);
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // Running.
    Tween& Play(bool applyInitialInformation = true);
    Tween& Pause();
    Tween& InitialUpdate();
    Tween& Cancel(int id);
    Tween& Skip(int id);

    // Subscriptions.
    Tween& SubscribeStart(Callback callback, bool clearSubscribe = false);
    Tween& ClearSubscribeStart();
    Tween& SubscribeComplete(Callback callback, bool clearSubscribe = false);
    Tween& ClearSubscribeComplete();
    Tween& SubscribeUpdate(UpdateCallback callback);
    Tween& SubscribeRepeat(RepeatCallback callback);

    // Settings.
    Tween& SetEase(EaseType type);
    Tween& SetRepeat(int count);
    Tween& SetRepeatForever();
    Tween& SetTargetObject(engine::GameObject* target);
    Tween& SetCaller(std::string_view memberName = "", std::string_view sourceFilePath = "", int sourceLineNumber = 0);
    Tween& SetCaller(const std::source_location& caller);
    Tween& SetTimeType(TimeType type);
    Tween& SetType(TweenType type);

    // Groups.
    Tween& AddChild(Tween& child);
    Tween& AddTo(Tween& group);
    Tween& AddTo(MultiTween& builder);
    void SetParent(Tween& group);
    Tween& InsertChild(Tween& child, int position);
    void RemoveChild(Tween& child);
    void Remove();
    std::vector<Tween*> GetChildList() const;
    int GetChildCount() const;
    Tween* GetPlayingChild() const;

    // Handles.
    Tween& SetTracker(TweenTracker& tracker);
    Tween& SetTracker(const std::string& key);
    Tween& SetCancelObject(TweenCancelObject& cancelObject);
    TweenTracker Tracker();
    TweenCancelObject CancelObject();
    TweenAwaiter GetAwaiter();
    TweenAwaiter operator co_await() { return GetAwaiter(); }
    // A task that waits for the tween and yields it.
    engine::Task<Tween*> GetTask();
    // Appends the tween's task to the list, for waiting on many tweens at once.
    void SetParent(std::vector<engine::Task<Tween*>>& tasks);

    Tween& Copy(TweenPool* targetPool = nullptr);
    void Clear();
    void setValuesByFunc();
    void PrintChilds() const;
    std::string ToString() const;

    // State.
    bool IsDestroyed() const { return state->destoryCount > DESTORY_NOT; }
    bool IsGrouped() const { return type == TweenType::Sequance || type == TweenType::Spawn; }
    int PoolIndex() const;
    bool IsPlaying() const { return state->isPlaying; }
    bool IsLockedComplete() const { return isLockedComplete; }
    void SetIsLockedComplete(bool locked) { isLockedComplete = locked; }
    int Id() const { return id; }
    const std::string& Name() const { return name; }
    void SetName(std::string text) { name = std::move(text); }
    float Time() const { return state->time; }
    void SetTime(float seconds) { state->time = seconds; }
    int RepeatCount() const { return repeatCount; }
    int CurrentRepeatCount() const { return state->currentRepeatCount; }
    int PlayingIndex() const { return playingIndex; }
    int CreatedFrameCount() const { return state->createdFrameCount; }
    const std::string& CallerInfo() const { return callerInfo; }
    int DestoryCount() const { return state->destoryCount; }
    TweenPool* Pool() const { return pool; }
    TweenType Type() const { return type; }
    EaseType GetEaseType() const { return state->easeType; }
    TimeType GetTimeType() const { return state->timeType; }
    void SetLateSetValueFunc(TweenCallback callback) { lateSetValueFunc = std::move(callback); }
    void SetOriginValue(const engine::Vector4& value) { state->originValue = value; }
    void SetChildDataList(std::vector<int> list);
    void SetStringData(std::string text) { stringData = std::move(text); }
    EaseFunction EaseFunc();
    void SetEaseFunc(EaseFunction function);
    TimeFunction TimeFunc();
    void SetTimeFunc(TimeFunction function);
    UpdateFunction UpdateFunc();
    void SetUpdateFunc(UpdateFunction function);
    Subscribers<Tween&, int>& RepeatSubscribers() { return onRepeat; }

    // IEaseData and IUpdateData.
    const engine::Vector4& OriginValue() const override { return state->originValue; }
    const engine::Vector4& DiffValue() const override { return state->diffValue; }
    void SetDiffValue(const engine::Vector4& value) override { state->diffValue = value; }
    const engine::Vector4& CurrentValue() const override { return state->currentValue; }
    void SetCurrentValue(const engine::Vector4& value) override { state->currentValue = value; }
    float Rate() const override { return state->rate; }
    void SetRate(float value) override { state->rate = value; }
    engine::GameObject* TargetObject() const override;
    const std::any& Data() const override { return data; }
    void SetData(std::any value) override { data = std::move(value); }
    const std::vector<int>* ChildDataList() const override { return hasChildDataList ? &childDataList : nullptr; }
    const std::string& StringData() const override { return stringData; }

    // The step the pool runs each tick (single, sequence or spawn), chosen from the kind.
    bool HasStep() const { return step != nullptr; }
    void SetUpdate();
    void RunStep() { (this->*step)(); }

private:
    friend class TweenPool;
    using Step = void (Tween::*)();

    void SingleStep();
    void SequanceStep();
    void SpawnWaitAllStep();
    void SpawnWaitAnyStep();
    void StartCycle();
    void EndCycle();
    void Complete();
    void destoryAndClear();
    void ClearData();
    void CollectChildren(std::vector<Tween*>& out) const;
    void RemoveChildId(int childId);

    // Called by the pool when it hands the tween out.
    void HandOut(int index, int newId, int frameCount);
    void CountDownDestroy() { --state->destoryCount; }

    // Chooses how the pool's tick may advance the tween (TickLane); run whenever the step, the
    // ease, the time source, the writer or the update subscribers change.
    void RefreshLane();

    // The tick's part of the tween: in the pool's blocks, or its own when it has no pool.
    std::unique_ptr<TickState> ownState;
    TickState* state;
    Step step = nullptr;
    bool isLockedComplete = false;
    TimeFunction timeFunc = nullptr;
    EaseFunction easeFunc = nullptr;
    UpdateFunction updateFunc = nullptr;
    int repeatCount = 0;
    TweenType type = TweenType::None;
    Subscribers<const engine::Vector4&> onUpdate;
    TweenCallback lateSetValueFunc;

    std::any data;
    // The running group's watched children: the group's part of the data slot.
    std::vector<Tween*> watched;
    int playingIndex = 0;
    std::string callerInfo;
    std::string name;
    int id = 0;
    TweenPool* pool;
    std::vector<int> childDataList;
    bool hasChildDataList = false;
    std::string stringData;
    Subscribers<> onStart;
    Subscribers<> onComplete;
    Subscribers<Tween&, int> onRepeat;
    int sequanceIndex = 0;
};

} // namespace KesUtil::Tween
