#pragma once

#include "Runtime/Tween/SpawnType.h"
#include "Runtime/Tween/TweenClasses.h"
#include "Runtime/Tween/TweenType.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/core/Vector4.h"

#include <functional>
#include <memory>
#include <mutex>
#include <source_location>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Graphic;
class Outline;
class RectTransform;
class Slider;
class SpriteRenderer;
class Text;
class TextMesh;
} // namespace engine

namespace KesDB::Variable {
class FloatVariable;
}

namespace KesUtil::Tween {

// The static front of the tween engine: one operation per kind of animation or timer. Each takes a
// tween from a pool (the default pool when none is given), fills it in, records the caller (the
// trailing source location, filled in at the call site) and returns it playing, for chaining. A
// returned tween first advances on the pool's tick of the next frame.
class KesTween {
public:
    using Caller = std::source_location;

    // ---- Timers and waits ----
    static Tween& Delay(float time, TweenPool* pool = nullptr, const Caller& caller = Caller::current());
    // Repeat subscribers get 1 .. count at the end of the first count intervals; completion follows
    // one interval later.
    static Tween& Interval(float intervalTime, int count, TweenPool* pool = nullptr,
                           const Caller& caller = Caller::current());
    static Tween& DelayFrame(int frames, TweenPool* pool = nullptr, const Caller& caller = Caller::current());
    static Tween& DelayOneFrame(TweenPool* pool = nullptr, const Caller& caller = Caller::current());
    // Completes on the first tick after some code sets the tween's Data.
    static Tween& WaitInputData(TweenPool* pool = nullptr, const Caller& caller = Caller::current());

    // ---- Values (read through update subscribers) ----
    static Tween& Value(float from, float to, float time, TweenPool* pool = nullptr,
                        const Caller& caller = Caller::current());
    static Tween& Value(const engine::Vector4& from, const engine::Vector4& to, float time, TweenPool* pool = nullptr,
                        const Caller& caller = Caller::current());
    static Tween& Value2(engine::Vector2 from, engine::Vector2 to, float time, TweenPool* pool = nullptr,
                         const Caller& caller = Caller::current());
    static Tween& ValueWithSpeed(const engine::Vector4& from, const engine::Vector4& to, float speed,
                                 TweenPool* pool = nullptr, const Caller& caller = Caller::current());

    // ---- Moves ----
    static Tween& MoveLocal(engine::GameObject* target, const engine::Vector3& to, float time,
                            TweenPool* pool = nullptr, const Caller& caller = Caller::current());
    static Tween& MoveLocal(engine::GameObject* target, const engine::Vector3& from, const engine::Vector3& to,
                            float time, TweenPool* pool = nullptr, const Caller& caller = Caller::current());
    static Tween& MoveWorld(engine::GameObject* target, const engine::Vector3& to, float time,
                            TweenPool* pool = nullptr, const Caller& caller = Caller::current());
    static Tween& MoveWorld(engine::GameObject* target, const engine::Vector3& from, const engine::Vector3& to,
                            float time, TweenPool* pool = nullptr, const Caller& caller = Caller::current());
    static Tween& MoveLocalX(engine::GameObject* target, float to, float time, TweenPool* pool = nullptr,
                             const Caller& caller = Caller::current());
    static Tween& MoveLocalX(engine::GameObject* target, float from, float to, float time, TweenPool* pool = nullptr,
                             const Caller& caller = Caller::current());
    static Tween& MoveLocalY(engine::GameObject* target, float to, float time, TweenPool* pool = nullptr,
                             const Caller& caller = Caller::current());
    static Tween& MoveLocalY(engine::GameObject* target, float from, float to, float time, TweenPool* pool = nullptr,
                             const Caller& caller = Caller::current());
    static Tween& MoveWorldX(engine::GameObject* target, float to, float time, TweenPool* pool = nullptr,
                             const Caller& caller = Caller::current());
    static Tween& MoveWorldX(engine::GameObject* target, float from, float to, float time, TweenPool* pool = nullptr,
                             const Caller& caller = Caller::current());
    static Tween& MoveLocalXWithSpeed(engine::GameObject* target, float to, float speed, TweenPool* pool = nullptr,
                                      const Caller& caller = Caller::current());
    static Tween& MoveLocalXWithSpeed(engine::GameObject* target, float from, float to, float speed,
                                      TweenPool* pool = nullptr, const Caller& caller = Caller::current());
    static Tween& MoveLocalWithSpeed(engine::GameObject* target, const engine::Vector3& to, float speed,
                                     TweenPool* pool = nullptr, const Caller& caller = Caller::current());
    static Tween& MoveLocalWithSpeed(engine::GameObject* target, const engine::Vector3& from, const engine::Vector3& to,
                                     float speed, TweenPool* pool = nullptr, const Caller& caller = Caller::current());
    static Tween& MoveWorldWithSpeed(engine::GameObject* target, const engine::Vector3& to, float speed,
                                     TweenPool* pool = nullptr, const Caller& caller = Caller::current());
    static Tween& MoveWorldWithSpeed(engine::GameObject* target, const engine::Vector3& from, const engine::Vector3& to,
                                     float speed, TweenPool* pool = nullptr, const Caller& caller = Caller::current());
    static Tween& MoveLocalWithSpeedAndMaxTime(engine::GameObject* target, const engine::Vector3& to, float speed,
                                               float maxTime, TweenPool* pool = nullptr,
                                               const Caller& caller = Caller::current());
    static Tween& MoveLocalWithSpeedAndMaxTime(engine::GameObject* target, const engine::Vector3& from,
                                               const engine::Vector3& to, float speed, float maxTime,
                                               TweenPool* pool = nullptr, const Caller& caller = Caller::current());
    static Tween& MoveWorldWithSpeedAndMaxTime(engine::GameObject* target, const engine::Vector3& to, float speed,
                                               float maxTime, TweenPool* pool = nullptr,
                                               const Caller& caller = Caller::current());
    static Tween& MoveWorldWithSpeedAndMaxTime(engine::GameObject* target, const engine::Vector3& from,
                                               const engine::Vector3& to, float speed, float maxTime,
                                               TweenPool* pool = nullptr, const Caller& caller = Caller::current());
    // The origin is read when the tween starts rather than now.
    static Tween& MoveLocalXFromLast(engine::GameObject* target, float to, float time, TweenPool* pool = nullptr,
                                     const Caller& caller = Caller::current());
    static Tween& MoveLocalYFromLast(engine::GameObject* target, float to, float time, TweenPool* pool = nullptr,
                                     const Caller& caller = Caller::current());
    static Tween& MoveLocalXWithSpeedFromLast(engine::GameObject* target, float to, float speed,
                                              TweenPool* pool = nullptr, const Caller& caller = Caller::current());
    static Tween& Follow(engine::GameObject* target, engine::GameObject* followed, float time,
                         TweenPool* pool = nullptr, const Caller& caller = Caller::current());
    static Tween& FollowWithSpeed(engine::GameObject* target, engine::GameObject* followed, float speed,
                                  TweenPool* pool = nullptr, const Caller& caller = Caller::current());
    static Tween& MoveByBezier(engine::GameObject* target, const std::vector<engine::Vector3>& points, float time,
                               TweenPool* pool = nullptr, const Caller& caller = Caller::current());
    static Tween& MoveWorldByBezier(engine::GameObject* target, const std::vector<engine::Vector3>& points, float time,
                                    TweenPool* pool = nullptr, const Caller& caller = Caller::current());
    static Tween& MoveByBezierWithSpeed(engine::GameObject* target, const std::vector<engine::Vector3>& points,
                                        float speed, TweenPool* pool = nullptr,
                                        const Caller& caller = Caller::current());
    static Tween& MoveWorldByBezierWithSpeed(engine::GameObject* target, const std::vector<engine::Vector3>& points,
                                             float speed, TweenPool* pool = nullptr,
                                             const Caller& caller = Caller::current());

    // ---- Scale, rotation, size ----
    static Tween& Scale(engine::GameObject* target, const engine::Vector3& to, float time, TweenPool* pool = nullptr,
                        const Caller& caller = Caller::current());
    static Tween& Scale(engine::GameObject* target, const engine::Vector3& from, const engine::Vector3& to, float time,
                        TweenPool* pool = nullptr, const Caller& caller = Caller::current());
    static Tween& Rotate(engine::GameObject* target, const engine::Vector3& to, float time, TweenPool* pool = nullptr,
                         const Caller& caller = Caller::current());
    static Tween& Rotate(engine::GameObject* target, const engine::Vector3& from, const engine::Vector3& to, float time,
                         TweenPool* pool = nullptr, const Caller& caller = Caller::current());
    static Tween& RotateZ(engine::GameObject* target, float to, float time, TweenPool* pool = nullptr,
                          const Caller& caller = Caller::current());
    static Tween& RotateZ(engine::GameObject* target, float from, float to, float time, TweenPool* pool = nullptr,
                          const Caller& caller = Caller::current());
    static Tween& Size(engine::RectTransform* rect, const engine::Vector3& to, float time, TweenPool* pool = nullptr,
                       const Caller& caller = Caller::current());
    static Tween& Size(engine::RectTransform* rect, const engine::Vector3& from, const engine::Vector3& to, float time,
                       TweenPool* pool = nullptr, const Caller& caller = Caller::current());

    // ---- Alpha (origin w = from, difference w = to - from) ----
    // An object with a UI graphic fades the graphic, else one with a sprite renderer the sprite;
    // any other object raises "[KESTWEEN] Did not support this object " + its name.
    static Tween& Alpha(engine::GameObject* target, float to, float time, TweenPool* pool = nullptr,
                        const Caller& caller = Caller::current());
    static Tween& Alpha(engine::GameObject* target, float from, float to, float time, TweenPool* pool = nullptr,
                        const Caller& caller = Caller::current());
    static Tween& Alpha(engine::Graphic* graphic, float to, float time, TweenPool* pool = nullptr,
                        const Caller& caller = Caller::current());
    static Tween& Alpha(engine::Graphic* graphic, float from, float to, float time, TweenPool* pool = nullptr,
                        const Caller& caller = Caller::current());
    static Tween& Alpha(engine::SpriteRenderer* sprite, float to, float time, TweenPool* pool = nullptr,
                        const Caller& caller = Caller::current());
    static Tween& Alpha(engine::SpriteRenderer* sprite, float from, float to, float time, TweenPool* pool = nullptr,
                        const Caller& caller = Caller::current());

    // ---- Colour cycles ----
    // Cycles the colour through red, yellow, green, cyan, blue, magenta and back over the time.
    static Tween& Rainbow(engine::Graphic* graphic, float time, float alpha = 1.0f, TweenPool* pool = nullptr,
                          const Caller& caller = Caller::current());
    // The alpha is read from the variable on every tick.
    static Tween& Rainbow(engine::Graphic* graphic, float time, std::shared_ptr<KesDB::Variable::FloatVariable> alpha,
                          TweenPool* pool = nullptr, const Caller& caller = Caller::current());
    static Tween& Rainbow(engine::SpriteRenderer* sprite, float time, float alpha = 1.0f, TweenPool* pool = nullptr,
                          const Caller& caller = Caller::current());
    // On the outline's effect colour, always opaque.
    static Tween& Rainbow(engine::Outline* outline, float time, TweenPool* pool = nullptr,
                          const Caller& caller = Caller::current());

    // ---- Effects ----
    static Tween& Shake(engine::GameObject* target, const engine::Vector3& range, float time, TweenPool* pool = nullptr,
                        const Caller& caller = Caller::current());
    static Tween& ShakeUpDown(engine::GameObject* target, float height, float time, TweenPool* pool = nullptr,
                              const Caller& caller = Caller::current());
    // Off at once, then on and off count times over the time; the object ends active.
    static Tween& Blink(engine::GameObject* target, float time, int count, TweenPool* pool = nullptr,
                        const Caller& caller = Caller::current());

    // ---- Text and sliders ----
    // Reveals the text one character per period: the first n characters at repeat n; the tween
    // completes one period after the whole text shows.
    static Tween& TypeWriter(engine::Text* text, const std::string& value, float timePerCharacter,
                             TweenPool* pool = nullptr, const Caller& caller = Caller::current());
    // Counts from `from` to `to` in steps of the interval: shows `from` at once, then the integer
    // part of each step, and `to` at the end.
    static Tween& Counting(engine::Text* text, int from, int to, float time, float interval = 0.05f,
                           TweenPool* pool = nullptr, const Caller& caller = Caller::current());
    static Tween& Counting(engine::TextMesh* mesh, int from, int to, float time, float interval = 0.05f,
                           TweenPool* pool = nullptr, const Caller& caller = Caller::current());
    static Tween& MoveSlider(engine::Slider* slider, float to, float time, TweenPool* pool = nullptr,
                             const Caller& caller = Caller::current());
    static Tween& MoveSlider(engine::Slider* slider, float from, float to, float time, TweenPool* pool = nullptr,
                             const Caller& caller = Caller::current());
    // Fills the slider to its maximum, moves its range on to (old maximum, next maximum) and goes
    // on to the value, when the value reaches the maximum and a next maximum is given; otherwise
    // a plain MoveSlider. The level-up delay is accepted and not used.
    static Tween& Levelup(engine::Slider* slider, float to, float time, float nextMax, float levelupDelay,
                          TweenPool* pool = nullptr, const Caller& caller = Caller::current());

    // ---- Groups and handles ----
    static Tween& Sequance(TweenPool* pool = nullptr, const Caller& caller = Caller::current());
    static Tween& Spawn(SpawnType spawnType = SpawnType::WaitAll, TweenPool* pool = nullptr,
                        const Caller& caller = Caller::current());
    static MultiTween Multi();
    static TweenTracker Tracker(Tween& tween);
    static TweenCancelObject CancelObject(Tween& tween);
    static TweenTracker& GetTracker(const std::string& key, TweenPool* pool = nullptr);
    // Cancels the playing tweens targeting the object in the pool, else in the default pool; when
    // neither exists nothing happens (no pool is created).
    static void Cancel(engine::GameObject* target, TweenPool* pool = nullptr);
    static void CancelAll(TweenPool* pool = nullptr);
    // Queues the action on the default pool's main-thread queue; safe from any thread once the
    // default pool exists (it is created on the main thread by its first use).
    static void RunOnMainThread(std::function<void()> action);
    static engine::RoutineHandle StartCoroutine(engine::Routine routine);
    static Tween& CreateModel(TweenPool* pool = nullptr);

    static engine::Vector4 ColorToVector4(const engine::Color& color) { return {color.r, color.g, color.b, color.a}; }
    static engine::Color Vector4ToColor(const engine::Vector4& value) { return {value.x, value.y, value.z, value.w}; }
    // Path points quantised to thousandths (truncated towards zero), flattened to x, y, z.
    static std::vector<int> BezierToChildData(const std::vector<engine::Vector3>& points);
    static std::vector<engine::Vector3> ChildDataToBezier(const std::vector<int>* list);
    static int GetNewId() { return ++id; }

    // ---- Default pool ----
    // The default pool: when none is set (or its object is gone), the framework's own pool, an
    // object "TweenPool" kept across scene loads, created on first need.
    static TweenPool& DefaultPool();
    static void SetDefaultPool(TweenPool* pool);
    static bool IsCurrentDefaultPool(const TweenPool* pool);

    // Measures the real time since the previous frame for the Real time source; pools call it on
    // their tick and it counts once per engine frame.
    static void UpdateDeltaTime();

    // Read by the Real time source.
    static float realDeltaTime;

private:
    static TweenPool& PoolOr(TweenPool* pool);
    static TweenPool* ExistingPool(TweenPool* pool);
    static TweenPool& createPool();
    static Tween& Make(TweenPool* pool, const Caller& caller, TweenType type, engine::GameObject* target,
                       const engine::Vector4& origin, const engine::Vector4& diff, float time,
                       bool chooseWriter = true);
    static Tween& RainbowOf(TweenPool* pool, const Caller& caller, float time,
                            std::function<void(const engine::Color&)> write);
    static Tween& CountingOf(TweenPool* pool, const Caller& caller, int from, int to, float time, float interval,
                             const std::function<void(int)>& write);
    static Tween& MakeBezier(TweenType type, engine::GameObject* target, const std::vector<engine::Vector3>& points,
                             float time, TweenPool* pool, const Caller& caller);
    // Called by a pool that goes, so that other threads stop queueing on it.
    friend class TweenPool;
    static void ForgetQueue(const TweenPool* pool);

    static int id;
    static float previousRealTime;
    static int realTimeFrame;
    static engine::Ref<TweenPool> selfCreatedPool;
    static engine::Ref<TweenPool> defaultPool;
    // The default pool as last resolved on the main thread, for RunOnMainThread from other threads.
    static std::mutex queueLock;
    static TweenPool* queuePool;
};

} // namespace KesUtil::Tween
