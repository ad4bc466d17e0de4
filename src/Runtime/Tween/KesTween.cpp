/*
 * Builds the tweens of the animation library: a call checks its target, works out a start value, a
 * difference and a time, takes a tween from a pool and fills it in through Make or ReadyGroup.
 * Richer effects are composed from the simple ones by subscribing callbacks to a Delay, Interval
 * or Value tween. Scene objects are held in those callbacks through engine::Ref and looked up
 * again on use, because they may be gone by then. The static state is the default pool, made on
 * first need, a lock-guarded pointer to it for other threads, and the real-time clock that
 * UpdateDeltaTime advances.
 */
#include "Runtime/Tween/KesTween.h"

#include "Runtime/DB/FloatVariable.h"
#include "Runtime/Tween/BezierPath.h"
#include "Runtime/Tween/MultiTween.h"
#include "Runtime/Tween/Tween.h"
#include "Runtime/Tween/TweenCancelObject.h"
#include "Runtime/Tween/TweenPool.h"
#include "Runtime/Tween/TweenTracker.h"
#include "Runtime/Tween/UpdateFuncs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tasks/MainThread.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <stdexcept>

namespace KesUtil::Tween {

int KesTween::id = 0;
// These three form the state of UpdateDeltaTime; a frame of -1 means that no tick has been
// measured yet.
float KesTween::previousRealTime = 0;
float KesTween::realDeltaTime = 0;
int KesTween::realTimeFrame = -1;
// Kept apart from defaultPool so that DefaultPool can return to the pool it once made, after
// another pool served as the default, instead of creating a second one.
engine::Ref<TweenPool> KesTween::selfCreatedPool;
engine::Ref<TweenPool> KesTween::defaultPool;
// Guards queuePool, the only pool pointer that RunOnMainThread reads away from the main thread.
// The Ref members are not covered by this lock.
std::mutex KesTween::queueLock;
TweenPool* KesTween::queuePool = nullptr;

namespace {

using engine::Vector3;
using engine::Vector4;

Vector4 Point(const Vector3& v) {
    return {v.x, v.y, v.z, 0.0f};
}
// Tweens store a start and a difference, not an end: from (1, 2, 3) to (4, 2, 1) gives (3, 0, -2).
// The fourth component stays 0, since positions, scales and angles have no use for it.
Vector4 Diff(const Vector3& from, const Vector3& to) {
    return {to.x - from.x, to.y - from.y, to.z - from.z, 0.0f};
}
// Measures x, y and z only, so w adds nothing to the length.
float Distance(const Vector4& from, const Vector4& to) {
    return Vector3::Distance({from.x, from.y, from.z}, {to.x, to.y, to.z});
}

constexpr const char* MissingTarget = "[KesTween] The target object is missing";
constexpr const char* MissingRect = "[KesTween] The rect transform is missing";
constexpr const char* MissingGraphic = "[KesTween] The UI graphic is missing";
constexpr const char* MissingSprite = "[KesTween] The sprite renderer is missing";
constexpr const char* MissingText = "[KesTween] The text is missing";
constexpr const char* MissingTextMesh = "[KesTween] The text mesh is missing";
constexpr const char* MissingOutline = "[KesTween] The outline effect is missing";
constexpr const char* MissingSlider = "[KesTween] The slider is missing";

// The component an operation works on; a missing one raises the operation's error.
template <class T> T* Required(T* component, const char* missing) {
    // Factories run this check before they ask a pool for a tween, so a rejected call leaves no
    // half-configured tween behind.
    if (component == nullptr) {
        throw std::invalid_argument(missing);
    }
    return component;
}

// Some callers drop the result and use this purely as a null check on the target.
engine::Transform& TransformOf(engine::GameObject* target) {
    return *Required(target, MissingTarget)->transform();
}

// The w-only values of an alpha tween.
Vector4 AlphaPoint(float alpha) {
    return {0, 0, 0, alpha};
}

// Writes the colour cycle into a colour of a graphic, sprite or effect while it lives, with the
// alpha `alphaNow` reads.
template <class Painted, class AlphaNow>
std::function<void(const engine::Color&)> Painter(Painted* painted, AlphaNow alphaNow,
                                                  engine::Color Painted::*colour = &Painted::color) {
    // The pointer to member selects which colour is written, so an outline's effectColor can use
    // the same code as a plain color.
    const engine::Ref<Painted> ref(painted);
    return [ref, alphaNow = std::move(alphaNow), colour](const engine::Color& color) {
        if (Painted* p = ref.get()) {
            // The alpha of the incoming colour is dropped. Because alphaNow is called on each
            // write, an alpha that changes during the cycle shows up at the next update.
            p->*colour = {color.r, color.g, color.b, alphaNow()};
        }
    };
}

// Writes a whole number as the text of a UI text or a text mesh while it lives.
template <class Shown> std::function<void(int)> NumberWriter(Shown* shown) {
    const engine::Ref<Shown> ref(shown);
    return [ref](int value) {
        if (Shown* s = ref.get()) {
            s->text = std::to_string(value);
        }
    };
}

// The alpha tween of an object: of its UI graphic, else of its sprite renderer; `args` follow the
// component in the component's Alpha.
template <class... Args> Tween& AlphaOfObject(engine::GameObject* target, const Args&... args) {
    // Raises the missing-target error before GetComponent would be called on a null pointer.
    TransformOf(target);
    if (auto* graphic = target->GetComponent<engine::Graphic>()) {
        return KesTween::Alpha(graphic, args...);
    }
    if (auto* sprite = target->GetComponent<engine::SpriteRenderer>()) {
        return KesTween::Alpha(sprite, args...);
    }
    // Reached when the object has neither component. The message carries its name to help find it
    // in the scene.
    throw std::invalid_argument("[KESTWEEN] Did not support this object " + target->name);
}

using BezierMove = Tween& (*)(engine::GameObject*, const std::vector<Vector3>&, float, TweenPool*,
                              const KesTween::Caller&);

// A path move at a speed: the time is the quantised path's length over the speed, and the path goes
// along as the tween's Data.
Tween& BezierWithSpeed(BezierMove move, engine::GameObject* target, const std::vector<Vector3>& points, float speed,
                       TweenPool* pool, const KesTween::Caller& caller) {
    // The points are rounded to stored form before measuring, because MakeBezier stores the same
    // rounded integers; the length then belongs to the path that is kept with the tween. A length
    // of 6 at speed 2 gives a time of 3.
    std::vector<int> quantised = KesTween::BezierToChildData(points);
    auto path = std::make_shared<BezierPath>(KesTween::ChildDataToBezier(&quantised));
    Tween& tween = move(target, points, path->distance() / speed, pool, caller);
    // The shared pointer keeps the measured path alive for as long as the tween's Data holds it.
    tween.SetData(path);
    return tween;
}

// A sequence or spawn group: no value or time of its own, paused until played, no children yet.
Tween& ReadyGroup(Tween& group, TweenType type, const KesTween::Caller& caller) {
    // Does not touch the string data, so Spawn may set its option before calling this. A group
    // stays paused until Play is called, which gives the caller time to add children.
    group.SetOriginValue({});
    group.SetDiffValue({});
    group.SetTime(0);
    group.SetType(type);
    group.SetEaseFunc(nullptr);
    group.Pause();
    group.SetChildDataList({});
    group.SetCaller(caller);
    return group;
}

// The writer of WaitInputData: the wait is over once some code has set the tween's Data.
void WaitForData(IUpdateData& data) {
    // Polled as the tween's update function. Any value counts, whatever its type, because only its
    // presence is tested.
    if (data.Data().has_value()) {
        data.SetRate(1.0f);
    }
}

// The colour cycle of Rainbow: six stretches of one unit, each colour component linear in the
// offset t into its stretch (component = base + slope x t).
struct RainbowStretch {
    float r, rSlope, g, gSlope, b, bSlope;
};
// Neighbouring stretches meet in the same colour, running yellow, red, magenta, blue, cyan, green
// and back to yellow. An edit to one row must keep its ends equal to those of its neighbours, or
// the colour will jump; the last row must also end where the first begins for a seamless repeat.
constexpr RainbowStretch RainbowCycle[] = {
    {1, 0, 1, -1, 0, 0}, // (1, 1 - x, 0)
    {1, 0, 0, 0, 0, 1},  // (1, 0, x - 1)
    {1, -1, 0, 0, 1, 0}, // (3 - x, 0, 1)
    {0, 0, 0, 1, 1, 0},  // (0, x - 3, 1)
    {0, 0, 1, 0, 1, -1}, // (0, 1, 5 - x)
    {0, 1, 1, 0, 0, 0},  // (x - 5, 1, 0)
};

engine::Color RainbowColor(float x, float alpha) {
    const int last = static_cast<int>(std::size(RainbowCycle)) - 1;
    // The clamp matters at the very end: x = 6 would index a seventh row, but is held on the last
    // one with t = 1, which gives (1, 1, 0), the starting colour. Values below 1, negative ones
    // included, use the first row.
    const int stretch = x < 1 ? 0 : std::min(last, static_cast<int>(std::floor(x)));
    const RainbowStretch& c = RainbowCycle[stretch];
    // For x = 2.25 the stretch is 2 and t is 0.25, so red is 1 - 0.25 = 0.75, green 0 and blue 1.
    const float t = x - static_cast<float>(stretch);
    return {c.r + c.rSlope * t, c.g + c.gSlope * t, c.b + c.bSlope * t, alpha};
}

// A uniform offset in -half..+half of the range; a zero range stays at 0 (and draws nothing).
float ShakeOffset(float range) {
    return range == 0 ? 0.0f : engine::Random::Range(-range / 2, range / 2);
}

} // namespace

// ---- Building blocks ----

TweenPool* KesTween::ExistingPool(TweenPool* pool) {
    // Looks up a pool without creating one, and may return null. Cancel and CancelAll use it
    // because there is nothing to cancel when no pool exists yet.
    if (pool != nullptr) {
        return pool;
    }
    return defaultPool.get();
}

// The creating counterpart of ExistingPool: without a given pool it goes through DefaultPool,
// which makes one if necessary.
TweenPool& KesTween::PoolOr(TweenPool* pool) {
    return pool != nullptr ? *pool : DefaultPool();
}

Tween& KesTween::CreateModel(TweenPool* pool) {
    return PoolOr(pool).CreateModel();
}

// The shared path of nearly all factories. A null target is allowed and is used for tweens that
// only count time or produce values.
Tween& KesTween::Make(TweenPool* pool, const Caller& caller, TweenType type, engine::GameObject* target,
                      const Vector4& origin, const Vector4& diff, float time, bool chooseWriter) {
    Tween& tween = CreateModel(pool);
    tween.SetTargetObject(target);
    tween.SetOriginValue(origin);
    tween.SetDiffValue(diff);
    tween.SetTime(time);
    tween.SetType(type);
    // Comes after the target, values, time and type are set, so that UpdateFuncs sees a configured
    // tween. A factory that wants its own update function must set it after Make returns, as
    // WaitInputData does.
    if (chooseWriter) {
        UpdateFuncs::SetUpdateFunc(tween);
    }
    tween.SetCaller(caller);
    return tween;
}

// ---- Timers and waits ----

Tween& KesTween::Delay(float time, TweenPool* pool, const Caller& caller) {
    return Make(pool, caller, TweenType::Delay, nullptr, {}, {}, time);
}

Tween& KesTween::Interval(float intervalTime, int count, TweenPool* pool, const Caller& caller) {
    // The time is that of one interval, not of the whole run; the repeat count is passed on
    // unchanged.
    return Make(pool, caller, TweenType::None, nullptr, {}, {}, intervalTime).SetRepeat(count);
}

Tween& KesTween::DelayFrame(int frames, TweenPool* pool, const Caller& caller) {
    // An unset target frame rate (-1) counts as 60; the time is only a backstop behind the frame count.
    const int frameRate = engine::Time::targetFrameRate() > 0 ? engine::Time::targetFrameRate() : 60;
    // For 30 frames at a rate of 60 this is 30 / 60 + 1 = 1.5 seconds. The extra second leaves
    // room for slow frames, so that the frame count normally decides.
    Tween& tween = Delay(static_cast<float>(frames) / static_cast<float>(frameRate) + 1.0f, pool, caller);
    // Counted from this call, not from the moment the tween first updates. With 0 frames the
    // condition already holds at the first update.
    const int endFrame = engine::Time::frameCount() + frames;
    Tween* self = &tween;
    tween.SubscribeUpdate([self, endFrame](const Vector4&) {
        if (engine::Time::frameCount() >= endFrame) {
            self->SetRate(1.0f);
        }
    });
    return tween;
}

Tween& KesTween::DelayOneFrame(TweenPool* pool, const Caller& caller) {
    return DelayFrame(1, pool, caller);
}

Tween& KesTween::WaitInputData(TweenPool* pool, const Caller& caller) {
    // The largest float serves as a time that will not run out in practice, leaving WaitForData to
    // end the tween.
    Tween& tween = Make(pool, caller, TweenType::WaitInput, nullptr, {}, {}, FLT_MAX);
    // Data has to be empty at the start, because any value already there would end the wait at the
    // first poll.
    tween.SetData({});
    // Replaces the update function that Make has chosen, so it must stay after that call.
    tween.SetUpdateFunc(&WaitForData);
    return tween;
}

// ---- Values ----

Tween& KesTween::Value(float from, float to, float time, TweenPool* pool, const Caller& caller) {
    // A single number travels in x, which is where subscribers such as MoveSlider read it. From 10
    // to 4 is stored as start 10 and difference -6.
    return Make(pool, caller, TweenType::Value, nullptr, {from, 0, 0, 0}, {to - from, 0, 0, 0}, time);
}

Tween& KesTween::Value(const Vector4& from, const Vector4& to, float time, TweenPool* pool, const Caller& caller) {
    return Make(pool, caller, TweenType::Value, nullptr, from, to - from, time);
}

Tween& KesTween::Value2(engine::Vector2 from, engine::Vector2 to, float time, TweenPool* pool, const Caller& caller) {
    return Make(pool, caller, TweenType::Value, nullptr, {from.x, from.y, 0, 0}, {to.x - from.x, to.y - from.y, 0, 0},
                time);
}

Tween& KesTween::ValueWithSpeed(const Vector4& from, const Vector4& to, float speed, TweenPool* pool,
                                const Caller& caller) {
    // Since the length ignores w, a change in w alone yields a time of 0. The speed should be
    // positive, as in all the speed-based factories.
    return Value(from, to, Distance(from, to) / speed, pool, caller);
}

// ---- Moves ----

Tween& KesTween::MoveLocal(engine::GameObject* target, const Vector3& to, float time, TweenPool* pool,
                           const Caller& caller) {
    // The start is read now, not when the tween begins to play. For a later step of a sequence,
    // where an earlier step moves the object first, the FromLast factories read it late instead.
    return MoveLocal(target, TransformOf(target).localPosition(), to, time, pool, caller);
}

Tween& KesTween::MoveLocal(engine::GameObject* target, const Vector3& from, const Vector3& to, float time,
                           TweenPool* pool, const Caller& caller) {
    return Make(pool, caller, TweenType::MoveLocal, target, Point(from), Diff(from, to), time);
}

Tween& KesTween::MoveWorld(engine::GameObject* target, const Vector3& to, float time, TweenPool* pool,
                           const Caller& caller) {
    return MoveWorld(target, TransformOf(target).position(), to, time, pool, caller);
}

Tween& KesTween::MoveWorld(engine::GameObject* target, const Vector3& from, const Vector3& to, float time,
                           TweenPool* pool, const Caller& caller) {
    return Make(pool, caller, TweenType::MoveWorld, target, Point(from), Diff(from, to), time);
}

Tween& KesTween::MoveLocalX(engine::GameObject* target, float to, float time, TweenPool* pool, const Caller& caller) {
    return MoveLocalX(target, TransformOf(target).localPosition().x, to, time, pool, caller);
}

Tween& KesTween::MoveLocalX(engine::GameObject* target, float from, float to, float time, TweenPool* pool,
                            const Caller& caller) {
    // The other two axes are captured at the call and given a zero difference. With the object at
    // (1, 2, 3), a move from 5 to 9 is stored as start (5, 2, 3) and difference (4, 0, 0).
    const Vector3 current = TransformOf(target).localPosition();
    return Make(pool, caller, TweenType::MoveLocal, target, {from, current.y, current.z, 0}, {to - from, 0, 0, 0},
                time);
}

Tween& KesTween::MoveLocalY(engine::GameObject* target, float to, float time, TweenPool* pool, const Caller& caller) {
    return MoveLocalY(target, TransformOf(target).localPosition().y, to, time, pool, caller);
}

Tween& KesTween::MoveLocalY(engine::GameObject* target, float from, float to, float time, TweenPool* pool,
                            const Caller& caller) {
    // The same layout as in MoveLocalX, with y as the moving axis and x and z held at their values
    // of this moment.
    const Vector3 current = TransformOf(target).localPosition();
    return Make(pool, caller, TweenType::MoveLocal, target, {current.x, from, current.z, 0}, {0, to - from, 0, 0},
                time);
}

Tween& KesTween::MoveWorldX(engine::GameObject* target, float to, float time, TweenPool* pool, const Caller& caller) {
    return MoveWorldX(target, TransformOf(target).position().x, to, time, pool, caller);
}

Tween& KesTween::MoveWorldX(engine::GameObject* target, float from, float to, float time, TweenPool* pool,
                            const Caller& caller) {
    // Reads the world position, to match the MoveWorld type; mixing in local coordinates would
    // displace the object whenever its parent is not at the origin.
    const Vector3 current = TransformOf(target).position();
    return Make(pool, caller, TweenType::MoveWorld, target, {from, current.y, current.z, 0}, {to - from, 0, 0, 0},
                time);
}

Tween& KesTween::MoveLocalXWithSpeed(engine::GameObject* target, float to, float speed, TweenPool* pool,
                                     const Caller& caller) {
    return MoveLocalXWithSpeed(target, TransformOf(target).localPosition().x, to, speed, pool, caller);
}

Tween& KesTween::MoveLocalXWithSpeed(engine::GameObject* target, float from, float to, float speed, TweenPool* pool,
                                     const Caller& caller) {
    // The absolute value keeps the time positive in both directions: from 2 to -4 at speed 3 takes
    // 6 / 3 = 2 seconds.
    return MoveLocalX(target, from, to, std::abs(from - to) / speed, pool, caller);
}

Tween& KesTween::MoveLocalWithSpeed(engine::GameObject* target, const Vector3& to, float speed, TweenPool* pool,
                                    const Caller& caller) {
    return MoveLocalWithSpeed(target, TransformOf(target).localPosition(), to, speed, pool, caller);
}

Tween& KesTween::MoveLocalWithSpeed(engine::GameObject* target, const Vector3& from, const Vector3& to, float speed,
                                    TweenPool* pool, const Caller& caller) {
    // Turns the straight-line distance into a time once, at creation, and then makes an ordinary
    // timed move.
    return MoveLocal(target, from, to, Vector3::Distance(from, to) / speed, pool, caller);
}

Tween& KesTween::MoveWorldWithSpeed(engine::GameObject* target, const Vector3& to, float speed, TweenPool* pool,
                                    const Caller& caller) {
    return MoveWorldWithSpeed(target, TransformOf(target).position(), to, speed, pool, caller);
}

Tween& KesTween::MoveWorldWithSpeed(engine::GameObject* target, const Vector3& from, const Vector3& to, float speed,
                                    TweenPool* pool, const Caller& caller) {
    return MoveWorld(target, from, to, Vector3::Distance(from, to) / speed, pool, caller);
}

Tween& KesTween::MoveLocalWithSpeedAndMaxTime(engine::GameObject* target, const Vector3& to, float speed, float maxTime,
                                              TweenPool* pool, const Caller& caller) {
    return MoveLocalWithSpeedAndMaxTime(target, TransformOf(target).localPosition(), to, speed, maxTime, pool, caller);
}

Tween& KesTween::MoveLocalWithSpeedAndMaxTime(engine::GameObject* target, const Vector3& from, const Vector3& to,
                                              float speed, float maxTime, TweenPool* pool, const Caller& caller) {
    // The cap wins on long distances: 100 units at speed 10 would take 10 seconds, but a maxTime
    // of 4 shortens that to 4, so the object effectively moves at 25 units per second.
    return MoveLocal(target, from, to, std::min(Vector3::Distance(from, to) / speed, maxTime), pool, caller);
}

Tween& KesTween::MoveWorldWithSpeedAndMaxTime(engine::GameObject* target, const Vector3& to, float speed, float maxTime,
                                              TweenPool* pool, const Caller& caller) {
    return MoveWorldWithSpeedAndMaxTime(target, TransformOf(target).position(), to, speed, maxTime, pool, caller);
}

Tween& KesTween::MoveWorldWithSpeedAndMaxTime(engine::GameObject* target, const Vector3& from, const Vector3& to,
                                              float speed, float maxTime, TweenPool* pool, const Caller& caller) {
    return MoveWorld(target, from, to, std::min(Vector3::Distance(from, to) / speed, maxTime), pool, caller);
}

Tween& KesTween::MoveLocalXFromLast(engine::GameObject* target, float to, float time, TweenPool* pool,
                                    const Caller& caller) {
    // Checks the target at the call, where the caller can still see the error, although its
    // position is not needed until later.
    TransformOf(target);
    Tween& tween = Make(pool, caller, TweenType::MoveLocal, target, {}, {}, time);
    // Start and difference stay zero until this callback fills them in from the object's position
    // at that time, so the move continues from wherever earlier tweens left it. TransformOf throws
    // here if the target has gone in the meantime.
    tween.SetLateSetValueFunc([to](Tween& self) {
        const Vector3 now = TransformOf(self.TargetObject()).localPosition();
        self.SetOriginValue(Point(now));
        self.SetDiffValue({to - now.x, 0, 0, 0});
    });
    return tween;
}

Tween& KesTween::MoveLocalYFromLast(engine::GameObject* target, float to, float time, TweenPool* pool,
                                    const Caller& caller) {
    TransformOf(target);
    Tween& tween = Make(pool, caller, TweenType::MoveLocal, target, {}, {}, time);
    Tween* self = &tween;
    // Does for y what MoveLocalXFromLast does for x, but hooks into the start subscribers rather
    // than the late-value function.
    tween.SubscribeStart([self, to] {
        const Vector3 now = TransformOf(self->TargetObject()).localPosition();
        self->SetOriginValue(Point(now));
        self->SetDiffValue({0, to - now.y, 0, 0});
    });
    return tween;
}

Tween& KesTween::MoveLocalXWithSpeedFromLast(engine::GameObject* target, float to, float speed, TweenPool* pool,
                                             const Caller& caller) {
    TransformOf(target);
    // The time of 1 is only a placeholder, since the distance is not known yet; the callback below
    // replaces it.
    Tween& tween = Make(pool, caller, TweenType::MoveLocal, target, {}, {}, 1.0f);
    tween.SetLateSetValueFunc([to, speed](Tween& self) {
        const Vector3 now = TransformOf(self.TargetObject()).localPosition();
        self.SetOriginValue(Point(now));
        self.SetDiffValue({to - now.x, 0, 0, 0});
        // Must use the same late position as the difference above, or the speed would be wrong:
        // from x = 2 to 8 at speed 3, the time becomes 2 seconds.
        self.SetTime(std::abs(to - now.x) / speed);
    });
    return tween;
}

Tween& KesTween::Follow(engine::GameObject* target, engine::GameObject* followed, float time, TweenPool* pool,
                        const Caller& caller) {
    const Vector3 from = TransformOf(target).position();
    engine::Transform& aim = TransformOf(followed);
    // The difference reflects where the followed object stands at this moment.
    Tween& tween = Make(pool, caller, TweenType::Follow, target, Point(from), Diff(from, aim.position()), time);
    // Hands the followed transform along as a Ref, so that its current position can still be
    // looked up while the tween runs.
    tween.SetData(engine::Ref<engine::Transform>(&aim));
    return tween;
}

Tween& KesTween::FollowWithSpeed(engine::GameObject* target, engine::GameObject* followed, float speed, TweenPool* pool,
                                 const Caller& caller) {
    // The time is fixed by the distance at the call and is not recalculated here if the followed
    // object moves on.
    const float distance = Vector3::Distance(TransformOf(target).position(), TransformOf(followed).position());
    return Follow(target, followed, distance / speed, pool, caller);
}

Tween& KesTween::MakeBezier(TweenType type, engine::GameObject* target, const std::vector<Vector3>& points, float time,
                            TweenPool* pool, const Caller& caller) {
    TransformOf(target);
    // The tween's own value is just progress along the path, x going from 0 to 1; the geometry
    // sits in the child data list as integers.
    Tween& tween = Make(pool, caller, type, target, {}, {1, 0, 0, 0}, time);
    tween.SetChildDataList(BezierToChildData(points));
    return tween;
}

Tween& KesTween::MoveByBezier(engine::GameObject* target, const std::vector<Vector3>& points, float time,
                              TweenPool* pool, const Caller& caller) {
    return MakeBezier(TweenType::Bezier, target, points, time, pool, caller);
}

Tween& KesTween::MoveWorldByBezier(engine::GameObject* target, const std::vector<Vector3>& points, float time,
                                   TweenPool* pool, const Caller& caller) {
    return MakeBezier(TweenType::BezierWorld, target, points, time, pool, caller);
}

Tween& KesTween::MoveByBezierWithSpeed(engine::GameObject* target, const std::vector<Vector3>& points, float speed,
                                       TweenPool* pool, const Caller& caller) {
    return BezierWithSpeed(&MoveByBezier, target, points, speed, pool, caller);
}

Tween& KesTween::MoveWorldByBezierWithSpeed(engine::GameObject* target, const std::vector<Vector3>& points, float speed,
                                            TweenPool* pool, const Caller& caller) {
    return BezierWithSpeed(&MoveWorldByBezier, target, points, speed, pool, caller);
}

// ---- Scale, rotation, size ----

Tween& KesTween::Scale(engine::GameObject* target, const Vector3& to, float time, TweenPool* pool,
                       const Caller& caller) {
    return Scale(target, TransformOf(target).localScale(), to, time, pool, caller);
}

Tween& KesTween::Scale(engine::GameObject* target, const Vector3& from, const Vector3& to, float time, TweenPool* pool,
                       const Caller& caller) {
    return Make(pool, caller, TweenType::Scale, target, Point(from), Diff(from, to), time);
}

Tween& KesTween::Rotate(engine::GameObject* target, const Vector3& to, float time, TweenPool* pool,
                        const Caller& caller) {
    return Rotate(target, TransformOf(target).eulerAngles(), to, time, pool, caller);
}

Tween& KesTween::Rotate(engine::GameObject* target, const Vector3& from, const Vector3& to, float time, TweenPool* pool,
                        const Caller& caller) {
    // Angles are subtracted component by component with no wrapping at 360: from 350 to 10 gives
    // -340 rather than +20. For the short way round, pass 370 as the end.
    return Make(pool, caller, TweenType::Rotate, target, Point(from), Diff(from, to), time);
}

Tween& KesTween::RotateZ(engine::GameObject* target, float to, float time, TweenPool* pool, const Caller& caller) {
    return RotateZ(target, TransformOf(target).eulerAngles().z, to, time, pool, caller);
}

Tween& KesTween::RotateZ(engine::GameObject* target, float from, float to, float time, TweenPool* pool,
                         const Caller& caller) {
    const Vector3 current = TransformOf(target).eulerAngles();
    // Keeps the current x and y angles with zero difference, so the start value holds a full
    // rotation and not only the z part.
    return Make(pool, caller, TweenType::Rotate, target, {current.x, current.y, from, 0}, {0, 0, to - from, 0}, time);
}

Tween& KesTween::Size(engine::RectTransform* rect, const Vector3& to, float time, TweenPool* pool,
                      const Caller& caller) {
    const engine::Vector2 size = Required(rect, MissingRect)->sizeDelta();
    // sizeDelta has two components, so the start's z is set to 0; a z other than 0 in the end
    // value would only add an unused difference.
    return Size(rect, {size.x, size.y, 0}, to, time, pool, caller);
}

Tween& KesTween::Size(engine::RectTransform* rect, const Vector3& from, const Vector3& to, float time, TweenPool* pool,
                      const Caller& caller) {
    // Needed although the shorter overload has checked already, since this one can be called
    // directly and reads the rect's game object next.
    Required(rect, MissingRect);
    Tween& tween = Make(pool, caller, TweenType::Size, rect->gameObject(), Point(from), Diff(from, to), time);
    // The target is the game object, so the rect itself travels in Data and need not be searched
    // for again.
    tween.SetData(engine::Ref<engine::RectTransform>(rect));
    return tween;
}

// ---- Alpha ----

Tween& KesTween::Alpha(engine::GameObject* target, float to, float time, TweenPool* pool, const Caller& caller) {
    return AlphaOfObject(target, to, time, pool, caller);
}

Tween& KesTween::Alpha(engine::GameObject* target, float from, float to, float time, TweenPool* pool,
                       const Caller& caller) {
    return AlphaOfObject(target, from, to, time, pool, caller);
}

Tween& KesTween::Alpha(engine::Graphic* graphic, float to, float time, TweenPool* pool, const Caller& caller) {
    // Required guards the read of the present alpha, which becomes the start.
    return Alpha(graphic, Required(graphic, MissingGraphic)->color.a, to, time, pool, caller);
}

Tween& KesTween::Alpha(engine::Graphic* graphic, float from, float to, float time, TweenPool* pool,
                       const Caller& caller) {
    Required(graphic, MissingGraphic);
    // Fading from 1 to 0.25 is stored as a start w of 1 and a difference w of -0.75; the colour
    // components remain 0.
    return Make(pool, caller, TweenType::AlphaUIGraphic, graphic->gameObject(), AlphaPoint(from), AlphaPoint(to - from),
                time);
}

Tween& KesTween::Alpha(engine::SpriteRenderer* sprite, float to, float time, TweenPool* pool, const Caller& caller) {
    return Alpha(sprite, Required(sprite, MissingSprite)->color.a, to, time, pool, caller);
}

Tween& KesTween::Alpha(engine::SpriteRenderer* sprite, float from, float to, float time, TweenPool* pool,
                       const Caller& caller) {
    Required(sprite, MissingSprite);
    // Differs from the graphic version in its type, which tells apart the two kinds of component
    // to be faded.
    return Make(pool, caller, TweenType::AlphaSprite, sprite->gameObject(), AlphaPoint(from), AlphaPoint(to - from),
                time);
}

// ---- Colour cycles ----

Tween& KesTween::RainbowOf(TweenPool* pool, const Caller& caller, float time,
                           std::function<void(const engine::Color&)> write) {
    // The range 0 to 6 matches the six unit-long rows of RainbowCycle, so one run of the tween is
    // one full cycle and each row gets a sixth of the time.
    Tween& tween = Value(0, 6, time, pool, caller);
    // The alpha of 1 is a filler, because Painter puts its own alpha in place of it.
    tween.SubscribeUpdate([write = std::move(write)](const Vector4& value) { write(RainbowColor(value.x, 1)); });
    return tween;
}

Tween& KesTween::Rainbow(engine::Graphic* graphic, float time, float alpha, TweenPool* pool, const Caller& caller) {
    Required(graphic, MissingGraphic);
    // Value makes a tween without a target, so the graphic's object is attached afterwards.
    return RainbowOf(pool, caller, time, Painter(graphic, [alpha] { return alpha; }))
        .SetTargetObject(graphic->gameObject());
}

Tween& KesTween::Rainbow(engine::Graphic* graphic, float time, std::shared_ptr<KesDB::Variable::FloatVariable> alpha,
                         TweenPool* pool, const Caller& caller) {
    Required(graphic, MissingGraphic);
    // The captured shared pointer keeps the variable alive along with the tween's subscriber. A
    // null variable means fully opaque.
    auto alphaNow = [alpha = std::move(alpha)] { return alpha != nullptr ? alpha->AsFloat() : 1.0f; };
    return RainbowOf(pool, caller, time, Painter(graphic, std::move(alphaNow))).SetTargetObject(graphic->gameObject());
}

Tween& KesTween::Rainbow(engine::SpriteRenderer* sprite, float time, float alpha, TweenPool* pool,
                         const Caller& caller) {
    Required(sprite, MissingSprite);
    return RainbowOf(pool, caller, time, Painter(sprite, [alpha] { return alpha; }));
}

Tween& KesTween::Rainbow(engine::Outline* outline, float time, TweenPool* pool, const Caller& caller) {
    Required(outline, MissingOutline);
    const auto opaque = [] { return 1.0f; };
    return RainbowOf(pool, caller, time, Painter(outline, opaque, &engine::Outline::effectColor));
}

// ---- Effects ----

Tween& KesTween::Shake(engine::GameObject* target, const Vector3& range, float time, TweenPool* pool,
                       const Caller& caller) {
    // The rest position is taken at the call. Offsets are added to it and not to the last shaken
    // position, so the object cannot drift away.
    const Vector3 rest = TransformOf(target).localPosition();
    const engine::Ref<engine::GameObject> object(target);
    Tween& tween = Delay(time, pool, caller);
    tween.SubscribeUpdate([object, rest, range](const Vector4&) {
        if (engine::GameObject* shaken = object.get()) {
            // The range is the full width of the shake: an x range of 4 moves the object at most 2
            // to either side.
            const float x = ShakeOffset(range.x);
            const float y = ShakeOffset(range.y);
            const float z = ShakeOffset(range.z);
            shaken->transform()->SetLocalPosition({rest.x + x, rest.y + y, rest.z + z});
        }
    });
    // Puts the object back exactly, since the last random offset is generally not zero.
    tween.SubscribeComplete([object, rest] {
        if (engine::GameObject* shaken = object.get()) {
            shaken->transform()->SetLocalPosition(rest);
        }
    });
    return tween;
}

Tween& KesTween::ShakeUpDown(engine::GameObject* target, float height, float time, TweenPool* pool,
                             const Caller& caller) {
    return Shake(target, {0, height, 0}, time, pool, caller);
}

Tween& KesTween::Blink(engine::GameObject* target, float time, int count, TweenPool* pool, const Caller& caller) {
    // The object disappears as soon as this is called, before the first interval has passed.
    Required(target, MissingTarget)->SetActive(false);
    const engine::Ref<engine::GameObject> object(target);
    // Each blink has a hidden and a visible half. With time 3 and count 3 an interval is 3 / 6 =
    // 0.5 seconds and the repeat count is 5. The count must be at least 1, because it is part of
    // the divisor.
    Tween& tween = Interval(time / static_cast<float>(2 * count), 2 * count - 1, pool, caller);
    tween.SubscribeRepeat([object](Tween&, int repeat) {
        if (engine::GameObject* blinking = object.get()) {
            // Odd repeats show the object and even ones hide it. The repeat count above is odd for
            // the same reason: the last change should leave the object visible.
            blinking->SetActive(repeat % 2 == 1);
        }
    });
    return tween;
}

// ---- Text and sliders ----

Tween& KesTween::TypeWriter(engine::Text* text, const std::string& value, float timePerCharacter, TweenPool* pool,
                            const Caller& caller) {
    Required(text, MissingText);
    // The writer is chosen on the first tick, when it takes over the repeat subscribers.
    Tween& tween = Make(pool, caller, TweenType::TypeWriting, text->gameObject(), {}, {}, timePerCharacter, false);
    tween.SetStringData(value);
    // One repeat per character, so the time given to Make is that of a single character. The count
    // comes from UpdateFuncs and not from the string's byte length.
    tween.SetRepeat(static_cast<int>(UpdateFuncs::CharacterCount(value)));
    return tween;
}

Tween& KesTween::CountingOf(TweenPool* pool, const Caller& caller, int from, int to, float time, float interval,
                            const std::function<void(int)>& write) {
    // The fraction is cut off: a time of 1 with an interval of 0.25 gives 4 steps. The interval
    // must be positive and not longer than the time, since a count of 0 would become the divisor
    // below.
    const int count = static_cast<int>(time / interval);
    const float step = static_cast<float>(to - from) / static_cast<float>(count);
    // Shows the starting number immediately instead of leaving the old text up for the first
    // interval.
    write(from);
    Tween& tween = Interval(interval, count, pool, caller);
    tween.SubscribeRepeat([write, step, from](Tween&, int repeat) {
        // Computed from the start each time, so rounding does not build up. Counting from 0 to 10
        // in 4 steps of 2.5, repeat 1 writes 2 and repeat 3 writes 7, as the cast cuts towards
        // zero.
        write(static_cast<int>(step * static_cast<float>(repeat) + static_cast<float>(from)));
    });
    // Writes the exact end number, whatever the float arithmetic and the cut-off fraction have
    // made of the last step.
    tween.SubscribeComplete([write, to] { write(to); });
    return tween;
}

Tween& KesTween::Counting(engine::Text* text, int from, int to, float time, float interval, TweenPool* pool,
                          const Caller& caller) {
    return CountingOf(pool, caller, from, to, time, interval, NumberWriter(Required(text, MissingText)));
}

Tween& KesTween::Counting(engine::TextMesh* mesh, int from, int to, float time, float interval, TweenPool* pool,
                          const Caller& caller) {
    return CountingOf(pool, caller, from, to, time, interval, NumberWriter(Required(mesh, MissingTextMesh)));
}

Tween& KesTween::MoveSlider(engine::Slider* slider, float to, float time, TweenPool* pool, const Caller& caller) {
    Required(slider, MissingSlider);
    return MoveSlider(slider, slider->value(), to, time, pool, caller);
}

Tween& KesTween::MoveSlider(engine::Slider* slider, float from, float to, float time, TweenPool* pool,
                            const Caller& caller) {
    Required(slider, MissingSlider);
    const engine::Ref<engine::Slider> moved(slider);
    return Value(from, to, time, pool, caller).SubscribeUpdate([moved](const Vector4& value) {
        if (engine::Slider* s = moved.get()) {
            s->SetValue(value.x);
        }
    });
}

Tween& KesTween::Levelup(engine::Slider* slider, float to, float time, float nextMax, float, TweenPool* pool,
                         const Caller& caller) {
    Required(slider, MissingSlider);
    // A plain slide is enough when the end lies below the present maximum or no usable next
    // maximum is given. An end equal to the maximum already counts as a level-up.
    if (nextMax <= 0 || to < slider->maxValue()) {
        return MoveSlider(slider, to, time, pool, caller);
    }
    const float oldMax = slider->maxValue();
    const float valueAtCall = slider->value();
    const engine::Ref<engine::Slider> moved(slider);
    Tween& sequence = Sequance(pool, caller);
    Tween& fill = MoveSlider(slider, oldMax, time, pool, caller);
    // Records the file and line of the code that asked for the level-up, in place of the position
    // inside this function that the nested call would suggest.
    fill.SetCaller("Levelup", caller.file_name(), static_cast<int>(caller.line()));
    // The range may change only after the bar has reached the old maximum. With a maximum of 100
    // and a nextMax of 250, the slider then covers 100 to 250.
    fill.SubscribeComplete([moved, oldMax, nextMax] {
        if (engine::Slider* s = moved.get()) {
            s->SetMinValue(oldMax);
            s->SetMaxValue(nextMax);
        }
    });
    Tween& rest = MoveSlider(slider, valueAtCall, to, time, pool, caller);
    rest.SetCaller("Levelup", caller.file_name(), static_cast<int>(caller.line()));
    // Children are added in playing order. Play is needed because ReadyGroup leaves the sequence
    // paused.
    return sequence.AddChild(fill).AddChild(rest).Play();
}

// ---- Groups and handles ----

Tween& KesTween::Sequance(TweenPool* pool, const Caller& caller) {
    return ReadyGroup(CreateModel(pool), TweenType::Sequance, caller);
}

Tween& KesTween::Spawn(SpawnType spawnType, TweenPool* pool, const Caller& caller) {
    Tween& group = CreateModel(pool);
    // Waiting for all children is the default, and also covers any spawn type without a case of
    // its own below.
    std::string_view option = Tween::SPAWN_OPTION_ALL;
    switch (spawnType) {
    case SpawnType::WaitAnyKeepPlayOtherChilds:
        option = Tween::SPAWN_OPTION_ANY_KEEP;
        break;
    case SpawnType::WaitAnyCancelOtherChilds:
        option = Tween::SPAWN_OPTION_ANY_CANCEL;
        break;
    case SpawnType::WaitAnySkipOtherChilds:
        option = Tween::SPAWN_OPTION_ANY_SKIP;
        break;
    default:
        break;
    }
    // The option is stored as the group's string data, so a spawn group has no room there for
    // other text.
    group.SetStringData(std::string(option));
    return ReadyGroup(group, TweenType::Spawn, caller);
}

MultiTween KesTween::Multi() {
    return MultiTween();
}

TweenTracker KesTween::Tracker(Tween& tween) {
    return TweenTracker(&tween);
}

TweenCancelObject KesTween::CancelObject(Tween& tween) {
    return TweenCancelObject(&tween);
}

TweenTracker& KesTween::GetTracker(const std::string& key, TweenPool* pool) {
    // Unlike Cancel, this creates the default pool if there is none, because it must return a
    // reference.
    return PoolOr(pool).GetTracker(key);
}

void KesTween::Cancel(engine::GameObject* target, TweenPool* pool) {
    if (TweenPool* existing = ExistingPool(pool)) {
        existing->Cancel(target);
    }
}

void KesTween::CancelAll(TweenPool* pool) {
    if (TweenPool* existing = ExistingPool(pool)) {
        existing->CancelAll();
    }
}

void KesTween::RunOnMainThread(std::function<void()> action) {
    // An empty std::function would throw when called later, far from the code that passed it, so
    // it is dropped here.
    if (!action) {
        return;
    }
    // Only on this branch may DefaultPool be called directly, as it may have to create scene
    // objects. The lock is not held yet, because DefaultPool takes it itself.
    if (engine::MainThread::IsMainThread()) {
        DefaultPool().RunOnMainThread(std::move(action));
        return;
    }
    // Held during the hand-over, so that ForgetQueue cannot withdraw the pool halfway through. The
    // mutex is not recursive: nothing called under it may enter DefaultPool, SetDefaultPool or
    // ForgetQueue.
    std::lock_guard lock(queueLock);
    if (queuePool != nullptr) {
        queuePool->RunOnMainThread(std::move(action));
        return;
    }
    // No default pool has been resolved yet: only the main thread may make one, so the action
    // reaches it through the engine's main-thread queue first.
    engine::MainThread::Post(
        [action = std::move(action)]() mutable { DefaultPool().RunOnMainThread(std::move(action)); });
}

void KesTween::ForgetQueue(const TweenPool* pool) {
    std::lock_guard lock(queueLock);
    // The comparison protects a newer default: a pool that has already been replaced must not
    // clear its successor's entry. As queuePool is a raw pointer, a pool has to be withdrawn here
    // before it is destroyed.
    if (queuePool == pool) {
        queuePool = nullptr;
    }
}

engine::RoutineHandle KesTween::StartCoroutine(engine::Routine routine) {
    return DefaultPool().StartCoroutine(std::move(routine));
}

std::vector<int> KesTween::BezierToChildData(const std::vector<Vector3>& points) {
    std::vector<int> list;
    list.reserve(points.size() * 3);
    for (const Vector3& point : points) {
        // Three integers per point, in thousandths and cut towards zero: 1.2345 becomes 1234.
        // Components must stay within about 2.1 million either way, or the product no longer fits
        // an int.
        list.push_back(static_cast<int>(point.x * 1000.0f));
        list.push_back(static_cast<int>(point.y * 1000.0f));
        list.push_back(static_cast<int>(point.z * 1000.0f));
    }
    return list;
}

std::vector<Vector3> KesTween::ChildDataToBezier(const std::vector<int>* list) {
    std::vector<Vector3> points;
    // A null list is treated like an empty one and yields no points.
    if (list == nullptr) {
        return points;
    }
    // Testing i + 2 skips an incomplete group at the end: 7 integers give 2 points, and the last
    // integer is ignored.
    for (std::size_t i = 0; i + 2 < list->size(); i += 3) {
        points.push_back({static_cast<float>((*list)[i]) / 1000.0f, static_cast<float>((*list)[i + 1]) / 1000.0f,
                          static_cast<float>((*list)[i + 2]) / 1000.0f});
    }
    return points;
}

// ---- Default pool ----

TweenPool& KesTween::DefaultPool() {
    // Falls back in two steps: first to the pool made earlier, and only if that is missing too, to
    // a new one. Runs on the main thread only.
    if (defaultPool.get() == nullptr) {
        if (selfCreatedPool.get() == nullptr) {
            selfCreatedPool = engine::Ref<TweenPool>(&createPool());
        }
        defaultPool = selfCreatedPool;
    }
    TweenPool* pool = defaultPool.get();
    std::lock_guard lock(queueLock);
    // Published on each call, so that other threads can reach the pool directly from then on
    // instead of going through the engine's queue.
    queuePool = pool;
    return *pool;
}

void KesTween::SetDefaultPool(TweenPool* pool) {
    // Null is allowed. The next DefaultPool call then falls back to the self-created pool, and
    // until then other threads post through the engine.
    defaultPool = engine::Ref<TweenPool>(pool);
    std::lock_guard lock(queueLock);
    queuePool = pool;
}

bool KesTween::IsCurrentDefaultPool(const TweenPool* pool) {
    // Also true for a null argument while no default pool is set.
    return defaultPool.get() == pool;
}

TweenPool& KesTween::createPool() {
    engine::GameObject* object = engine::GameObject::Create("TweenPool");
    TweenPool* pool = object->AddComponent<TweenPool>();
    // Keeps the pool's object, and with it the running tweens, across scene changes.
    engine::DontDestroyOnLoad(object);
    return *pool;
}

void KesTween::UpdateDeltaTime() {
    const int frame = engine::Time::frameCount();
    const float now = engine::Time::realtimeSinceStartup();
    // Makes repeated calls within a tick harmless. If the clock goes from 10.0 to 10.25, the step
    // is 0.25; a second call at 10.25 would otherwise measure 0 and overwrite it.
    if (frame == realTimeFrame && now == previousRealTime) {
        return;
    }
    // Without a previous frame to measure from (the first tick, or a restarted clock), the frame's
    // own step stands in.
    const bool measurable = realTimeFrame >= 0 && now >= previousRealTime;
    realDeltaTime = measurable ? now - previousRealTime : engine::Time::unscaledDeltaTime();
    // Stored only after the step has been computed, as the subtraction above needs the old time.
    previousRealTime = now;
    realTimeFrame = frame;
}

} // namespace KesUtil::Tween
