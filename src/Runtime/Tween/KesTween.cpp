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
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <stdexcept>

namespace KesUtil::Tween {

int KesTween::id = 0;
float KesTween::previousRealTime = 0;
float KesTween::realDeltaTime = 0;
int KesTween::realTimeFrame = -1;
engine::Ref<TweenPool> KesTween::selfCreatedPool;
engine::Ref<TweenPool> KesTween::defaultPool;
std::mutex KesTween::queueLock;
TweenPool* KesTween::queuePool = nullptr;

namespace {

using engine::Vector3;
using engine::Vector4;

Vector4 Point(const Vector3& v) {
    return {v.x, v.y, v.z, 0.0f};
}
Vector4 Diff(const Vector3& from, const Vector3& to) {
    return {to.x - from.x, to.y - from.y, to.z - from.z, 0.0f};
}
float Distance(const Vector4& from, const Vector4& to) {
    return Vector3::Distance({from.x, from.y, from.z}, {to.x, to.y, to.z});
}

engine::Transform& TransformOf(engine::GameObject* target) {
    if (target == nullptr) {
        throw std::invalid_argument("[KesTween] The target object is missing");
    }
    return *target->transform();
}

// The writer of WaitInputData: the wait is over once some code has set the tween's Data.
void WaitForData(IUpdateData& data) {
    if (data.Data().has_value()) {
        data.SetRate(1.0f);
    }
}

// The colour cycle of Rainbow: six stretches of one unit, each colour component linear in the
// offset t into its stretch (component = base + slope x t).
struct RainbowStretch {
    float r, rSlope, g, gSlope, b, bSlope;
};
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
    const int stretch = x < 1 ? 0 : std::min(last, static_cast<int>(std::floor(x)));
    const RainbowStretch& c = RainbowCycle[stretch];
    const float t = x - static_cast<float>(stretch);
    return {c.r + c.rSlope * t, c.g + c.gSlope * t, c.b + c.bSlope * t, alpha};
}

std::string IntegerText(int value) {
    return std::to_string(value);
}

// A uniform offset in -half..+half of the range; a zero range stays at 0 (and draws nothing).
float ShakeOffset(float range) {
    return range == 0 ? 0.0f : engine::Random::Range(-range / 2, range / 2);
}

} // namespace

// ---- Building blocks ----

TweenPool* KesTween::ExistingPool(TweenPool* pool) {
    if (pool != nullptr) {
        return pool;
    }
    return defaultPool.get();
}

TweenPool& KesTween::PoolOr(TweenPool* pool) {
    return pool != nullptr ? *pool : DefaultPool();
}

Tween& KesTween::CreateModel(TweenPool* pool) {
    return PoolOr(pool).CreateModel();
}

Tween& KesTween::Make(TweenPool* pool, const Caller& caller, TweenType type, engine::GameObject* target,
                      const Vector4& origin, const Vector4& diff, float time, bool chooseWriter) {
    Tween& tween = CreateModel(pool);
    tween.SetTargetObject(target);
    tween.SetOriginValue(origin);
    tween.SetDiffValue(diff);
    tween.SetTime(time);
    tween.SetType(type);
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
    return Make(pool, caller, TweenType::None, nullptr, {}, {}, intervalTime).SetRepeat(count);
}

Tween& KesTween::DelayFrame(int frames, TweenPool* pool, const Caller& caller) {
    // An unset target frame rate (-1) counts as 60; the time is only a backstop behind the frame count.
    const int frameRate = engine::Time::targetFrameRate() > 0 ? engine::Time::targetFrameRate() : 60;
    Tween& tween = Delay(static_cast<float>(frames) / static_cast<float>(frameRate) + 1.0f, pool, caller);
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
    Tween& tween = Make(pool, caller, TweenType::WaitInput, nullptr, {}, {}, FLT_MAX);
    tween.SetData({});
    tween.SetUpdateFunc(&WaitForData);
    return tween;
}

// ---- Values ----

Tween& KesTween::Value(float from, float to, float time, TweenPool* pool, const Caller& caller) {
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
    return Value(from, to, Distance(from, to) / speed, pool, caller);
}

// ---- Moves ----

Tween& KesTween::MoveLocal(engine::GameObject* target, const Vector3& to, float time, TweenPool* pool,
                           const Caller& caller) {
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
    const Vector3 current = TransformOf(target).localPosition();
    return Make(pool, caller, TweenType::MoveLocal, target, {from, current.y, current.z, 0}, {to - from, 0, 0, 0},
                time);
}

Tween& KesTween::MoveLocalY(engine::GameObject* target, float to, float time, TweenPool* pool, const Caller& caller) {
    return MoveLocalY(target, TransformOf(target).localPosition().y, to, time, pool, caller);
}

Tween& KesTween::MoveLocalY(engine::GameObject* target, float from, float to, float time, TweenPool* pool,
                            const Caller& caller) {
    const Vector3 current = TransformOf(target).localPosition();
    return Make(pool, caller, TweenType::MoveLocal, target, {current.x, from, current.z, 0}, {0, to - from, 0, 0},
                time);
}

Tween& KesTween::MoveWorldX(engine::GameObject* target, float to, float time, TweenPool* pool, const Caller& caller) {
    return MoveWorldX(target, TransformOf(target).position().x, to, time, pool, caller);
}

Tween& KesTween::MoveWorldX(engine::GameObject* target, float from, float to, float time, TweenPool* pool,
                            const Caller& caller) {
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
    return MoveLocalX(target, from, to, std::abs(from - to) / speed, pool, caller);
}

Tween& KesTween::MoveLocalWithSpeed(engine::GameObject* target, const Vector3& to, float speed, TweenPool* pool,
                                    const Caller& caller) {
    return MoveLocalWithSpeed(target, TransformOf(target).localPosition(), to, speed, pool, caller);
}

Tween& KesTween::MoveLocalWithSpeed(engine::GameObject* target, const Vector3& from, const Vector3& to, float speed,
                                    TweenPool* pool, const Caller& caller) {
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
    TransformOf(target);
    Tween& tween = Make(pool, caller, TweenType::MoveLocal, target, {}, {}, time);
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
    Tween& tween = Make(pool, caller, TweenType::MoveLocal, target, {}, {}, 1.0f);
    tween.SetLateSetValueFunc([to, speed](Tween& self) {
        const Vector3 now = TransformOf(self.TargetObject()).localPosition();
        self.SetOriginValue(Point(now));
        self.SetDiffValue({to - now.x, 0, 0, 0});
        self.SetTime(std::abs(to - now.x) / speed);
    });
    return tween;
}

Tween& KesTween::Follow(engine::GameObject* target, engine::GameObject* followed, float time, TweenPool* pool,
                        const Caller& caller) {
    const Vector3 from = TransformOf(target).position();
    engine::Transform& aim = TransformOf(followed);
    Tween& tween = Make(pool, caller, TweenType::Follow, target, Point(from), Diff(from, aim.position()), time);
    tween.SetData(engine::Ref<engine::Transform>(&aim));
    return tween;
}

Tween& KesTween::FollowWithSpeed(engine::GameObject* target, engine::GameObject* followed, float speed, TweenPool* pool,
                                 const Caller& caller) {
    const float distance = Vector3::Distance(TransformOf(target).position(), TransformOf(followed).position());
    return Follow(target, followed, distance / speed, pool, caller);
}

Tween& KesTween::MoveByBezier(engine::GameObject* target, const std::vector<Vector3>& points, float time,
                              TweenPool* pool, const Caller& caller) {
    TransformOf(target);
    Tween& tween = Make(pool, caller, TweenType::Bezier, target, {}, {1, 0, 0, 0}, time);
    tween.SetChildDataList(BezierToChildData(points));
    return tween;
}

Tween& KesTween::MoveWorldByBezier(engine::GameObject* target, const std::vector<Vector3>& points, float time,
                                   TweenPool* pool, const Caller& caller) {
    TransformOf(target);
    Tween& tween = Make(pool, caller, TweenType::BezierWorld, target, {}, {1, 0, 0, 0}, time);
    tween.SetChildDataList(BezierToChildData(points));
    return tween;
}

Tween& KesTween::MoveByBezierWithSpeed(engine::GameObject* target, const std::vector<Vector3>& points, float speed,
                                       TweenPool* pool, const Caller& caller) {
    std::vector<int> quantised = BezierToChildData(points);
    auto path = std::make_shared<BezierPath>(ChildDataToBezier(&quantised));
    Tween& tween = MoveByBezier(target, points, path->distance() / speed, pool, caller);
    tween.SetData(path);
    return tween;
}

Tween& KesTween::MoveWorldByBezierWithSpeed(engine::GameObject* target, const std::vector<Vector3>& points, float speed,
                                            TweenPool* pool, const Caller& caller) {
    std::vector<int> quantised = BezierToChildData(points);
    auto path = std::make_shared<BezierPath>(ChildDataToBezier(&quantised));
    Tween& tween = MoveWorldByBezier(target, points, path->distance() / speed, pool, caller);
    tween.SetData(path);
    return tween;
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
    return Make(pool, caller, TweenType::Rotate, target, Point(from), Diff(from, to), time);
}

Tween& KesTween::RotateZ(engine::GameObject* target, float to, float time, TweenPool* pool, const Caller& caller) {
    return RotateZ(target, TransformOf(target).eulerAngles().z, to, time, pool, caller);
}

Tween& KesTween::RotateZ(engine::GameObject* target, float from, float to, float time, TweenPool* pool,
                         const Caller& caller) {
    const Vector3 current = TransformOf(target).eulerAngles();
    return Make(pool, caller, TweenType::Rotate, target, {current.x, current.y, from, 0}, {0, 0, to - from, 0}, time);
}

Tween& KesTween::Size(engine::RectTransform* rect, const Vector3& to, float time, TweenPool* pool,
                      const Caller& caller) {
    if (rect == nullptr) {
        throw std::invalid_argument("[KesTween] The rect transform is missing");
    }
    const engine::Vector2 size = rect->sizeDelta();
    return Size(rect, {size.x, size.y, 0}, to, time, pool, caller);
}

Tween& KesTween::Size(engine::RectTransform* rect, const Vector3& from, const Vector3& to, float time, TweenPool* pool,
                      const Caller& caller) {
    if (rect == nullptr) {
        throw std::invalid_argument("[KesTween] The rect transform is missing");
    }
    Tween& tween = Make(pool, caller, TweenType::Size, rect->gameObject(), Point(from), Diff(from, to), time);
    tween.SetData(engine::Ref<engine::RectTransform>(rect));
    return tween;
}

// ---- Alpha ----

Tween& KesTween::Alpha(engine::GameObject* target, float to, float time, TweenPool* pool, const Caller& caller) {
    TransformOf(target);
    if (auto* graphic = target->GetComponent<engine::Graphic>()) {
        return Alpha(graphic, graphic->color.a, to, time, pool, caller);
    }
    if (auto* sprite = target->GetComponent<engine::SpriteRenderer>()) {
        return Alpha(sprite, sprite->color.a, to, time, pool, caller);
    }
    throw std::invalid_argument("[KESTWEEN] Did not support this object " + target->name);
}

Tween& KesTween::Alpha(engine::GameObject* target, float from, float to, float time, TweenPool* pool,
                       const Caller& caller) {
    TransformOf(target);
    if (auto* graphic = target->GetComponent<engine::Graphic>()) {
        return Alpha(graphic, from, to, time, pool, caller);
    }
    if (auto* sprite = target->GetComponent<engine::SpriteRenderer>()) {
        return Alpha(sprite, from, to, time, pool, caller);
    }
    throw std::invalid_argument("[KESTWEEN] Did not support this object " + target->name);
}

Tween& KesTween::Alpha(engine::Graphic* graphic, float to, float time, TweenPool* pool, const Caller& caller) {
    if (graphic == nullptr) {
        throw std::invalid_argument("[KesTween] The UI graphic is missing");
    }
    return Alpha(graphic, graphic->color.a, to, time, pool, caller);
}

Tween& KesTween::Alpha(engine::Graphic* graphic, float from, float to, float time, TweenPool* pool,
                       const Caller& caller) {
    if (graphic == nullptr) {
        throw std::invalid_argument("[KesTween] The UI graphic is missing");
    }
    return Make(pool, caller, TweenType::AlphaUIGraphic, graphic->gameObject(), {0, 0, 0, from}, {0, 0, 0, to - from},
                time);
}

Tween& KesTween::Alpha(engine::SpriteRenderer* sprite, float to, float time, TweenPool* pool, const Caller& caller) {
    if (sprite == nullptr) {
        throw std::invalid_argument("[KesTween] The sprite renderer is missing");
    }
    return Alpha(sprite, sprite->color.a, to, time, pool, caller);
}

Tween& KesTween::Alpha(engine::SpriteRenderer* sprite, float from, float to, float time, TweenPool* pool,
                       const Caller& caller) {
    if (sprite == nullptr) {
        throw std::invalid_argument("[KesTween] The sprite renderer is missing");
    }
    return Make(pool, caller, TweenType::AlphaSprite, sprite->gameObject(), {0, 0, 0, from}, {0, 0, 0, to - from},
                time);
}

// ---- Colour cycles ----

Tween& KesTween::RainbowOf(TweenPool* pool, const Caller& caller, float time,
                           std::function<void(const engine::Color&)> write) {
    Tween& tween = Value(0, 6, time, pool, caller);
    tween.SubscribeUpdate([write = std::move(write)](const Vector4& value) { write(RainbowColor(value.x, 1)); });
    return tween;
}

Tween& KesTween::Rainbow(engine::Graphic* graphic, float time, float alpha, TweenPool* pool, const Caller& caller) {
    if (graphic == nullptr) {
        throw std::invalid_argument("[KesTween] The UI graphic is missing");
    }
    const engine::Ref<engine::Graphic> painted(graphic);
    return RainbowOf(pool, caller, time,
                     [painted, alpha](const engine::Color& color) {
                         if (engine::Graphic* g = painted.get()) {
                             g->color = {color.r, color.g, color.b, alpha};
                         }
                     })
        .SetTargetObject(graphic->gameObject());
}

Tween& KesTween::Rainbow(engine::Graphic* graphic, float time, std::shared_ptr<KesDB::Variable::FloatVariable> alpha,
                         TweenPool* pool, const Caller& caller) {
    if (graphic == nullptr) {
        throw std::invalid_argument("[KesTween] The UI graphic is missing");
    }
    const engine::Ref<engine::Graphic> painted(graphic);
    return RainbowOf(pool, caller, time,
                     [painted, alpha = std::move(alpha)](const engine::Color& color) {
                         if (engine::Graphic* g = painted.get()) {
                             g->color = {color.r, color.g, color.b, alpha != nullptr ? alpha->AsFloat() : 1.0f};
                         }
                     })
        .SetTargetObject(graphic->gameObject());
}

Tween& KesTween::Rainbow(engine::SpriteRenderer* sprite, float time, float alpha, TweenPool* pool,
                         const Caller& caller) {
    if (sprite == nullptr) {
        throw std::invalid_argument("[KesTween] The sprite renderer is missing");
    }
    const engine::Ref<engine::SpriteRenderer> painted(sprite);
    return RainbowOf(pool, caller, time, [painted, alpha](const engine::Color& color) {
        if (engine::SpriteRenderer* s = painted.get()) {
            s->color = {color.r, color.g, color.b, alpha};
        }
    });
}

// ---- Effects ----

Tween& KesTween::Shake(engine::GameObject* target, const Vector3& range, float time, TweenPool* pool,
                       const Caller& caller) {
    const Vector3 rest = TransformOf(target).localPosition();
    const engine::Ref<engine::GameObject> object(target);
    Tween& tween = Delay(time, pool, caller);
    tween.SubscribeUpdate([object, rest, range](const Vector4&) {
        if (engine::GameObject* shaken = object.get()) {
            const float x = ShakeOffset(range.x);
            const float y = ShakeOffset(range.y);
            const float z = ShakeOffset(range.z);
            shaken->transform()->SetLocalPosition({rest.x + x, rest.y + y, rest.z + z});
        }
    });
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
    if (target == nullptr) {
        throw std::invalid_argument("[KesTween] The target object is missing");
    }
    target->SetActive(false);
    const engine::Ref<engine::GameObject> object(target);
    Tween& tween = Interval(time / static_cast<float>(2 * count), 2 * count - 1, pool, caller);
    tween.SubscribeRepeat([object](Tween&, int repeat) {
        if (engine::GameObject* blinking = object.get()) {
            blinking->SetActive(repeat % 2 == 1);
        }
    });
    return tween;
}

// ---- Text and sliders ----

Tween& KesTween::TypeWriter(engine::Text* text, const std::string& value, float timePerCharacter, TweenPool* pool,
                            const Caller& caller) {
    if (text == nullptr) {
        throw std::invalid_argument("[KesTween] The text is missing");
    }
    // The writer is chosen on the first tick, when it takes over the repeat subscribers.
    Tween& tween = Make(pool, caller, TweenType::TypeWriting, text->gameObject(), {}, {}, timePerCharacter, false);
    tween.SetStringData(value);
    tween.SetRepeat(static_cast<int>(UpdateFuncs::CharacterCount(value)));
    return tween;
}

Tween& KesTween::Counting(engine::Text* text, int from, int to, float time, float interval, TweenPool* pool,
                          const Caller& caller) {
    if (text == nullptr) {
        throw std::invalid_argument("[KesTween] The text is missing");
    }
    const int count = static_cast<int>(time / interval);
    const float step = static_cast<float>(to - from) / static_cast<float>(count);
    text->text = IntegerText(from);
    const engine::Ref<engine::Text> shown(text);
    Tween& tween = Interval(interval, count, pool, caller);
    tween.SubscribeRepeat([shown, step, from](Tween&, int repeat) {
        if (engine::Text* t = shown.get()) {
            t->text = IntegerText(static_cast<int>(step * static_cast<float>(repeat) + static_cast<float>(from)));
        }
    });
    tween.SubscribeComplete([shown, to] {
        if (engine::Text* t = shown.get()) {
            t->text = IntegerText(to);
        }
    });
    return tween;
}

Tween& KesTween::MoveSlider(engine::Slider* slider, float to, float time, TweenPool* pool, const Caller& caller) {
    if (slider == nullptr) {
        throw std::invalid_argument("[KesTween] The slider is missing");
    }
    return MoveSlider(slider, slider->value(), to, time, pool, caller);
}

Tween& KesTween::MoveSlider(engine::Slider* slider, float from, float to, float time, TweenPool* pool,
                            const Caller& caller) {
    if (slider == nullptr) {
        throw std::invalid_argument("[KesTween] The slider is missing");
    }
    const engine::Ref<engine::Slider> moved(slider);
    return Value(from, to, time, pool, caller).SubscribeUpdate([moved](const Vector4& value) {
        if (engine::Slider* s = moved.get()) {
            s->SetValue(value.x);
        }
    });
}

Tween& KesTween::Levelup(engine::Slider* slider, float to, float time, float nextMax, float, TweenPool* pool,
                         const Caller& caller) {
    if (slider == nullptr) {
        throw std::invalid_argument("[KesTween] The slider is missing");
    }
    if (nextMax <= 0 || to < slider->maxValue()) {
        return MoveSlider(slider, to, time, pool, caller);
    }
    const float oldMax = slider->maxValue();
    const float valueAtCall = slider->value();
    const engine::Ref<engine::Slider> moved(slider);
    Tween& sequence = Sequance(pool, caller);
    Tween& fill = MoveSlider(slider, oldMax, time, pool, caller);
    fill.SetCaller("Levelup", caller.file_name(), static_cast<int>(caller.line()));
    fill.SubscribeComplete([moved, oldMax, nextMax] {
        if (engine::Slider* s = moved.get()) {
            s->SetMinValue(oldMax);
            s->SetMaxValue(nextMax);
        }
    });
    Tween& rest = MoveSlider(slider, valueAtCall, to, time, pool, caller);
    rest.SetCaller("Levelup", caller.file_name(), static_cast<int>(caller.line()));
    return sequence.AddChild(fill).AddChild(rest).Play();
}

// ---- Groups and handles ----

Tween& KesTween::Sequance(TweenPool* pool, const Caller& caller) {
    Tween& group = CreateModel(pool);
    group.SetOriginValue({});
    group.SetDiffValue({});
    group.SetTime(0);
    group.SetType(TweenType::Sequance);
    group.SetEaseFunc(nullptr);
    group.Pause();
    group.SetChildDataList({});
    group.SetCaller(caller);
    return group;
}

Tween& KesTween::Spawn(SpawnType spawnType, TweenPool* pool, const Caller& caller) {
    Tween& group = CreateModel(pool);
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
    group.SetStringData(std::string(option));
    group.SetOriginValue({});
    group.SetDiffValue({});
    group.SetTime(0);
    group.SetType(TweenType::Spawn);
    group.SetEaseFunc(nullptr);
    group.Pause();
    group.SetChildDataList({});
    group.SetCaller(caller);
    return group;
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
    if (!action) {
        return;
    }
    if (engine::MainThread::IsMainThread()) {
        DefaultPool().RunOnMainThread(std::move(action));
        return;
    }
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
        list.push_back(static_cast<int>(point.x * 1000.0f));
        list.push_back(static_cast<int>(point.y * 1000.0f));
        list.push_back(static_cast<int>(point.z * 1000.0f));
    }
    return list;
}

std::vector<Vector3> KesTween::ChildDataToBezier(const std::vector<int>* list) {
    std::vector<Vector3> points;
    if (list == nullptr) {
        return points;
    }
    for (std::size_t i = 0; i + 2 < list->size(); i += 3) {
        points.push_back({static_cast<float>((*list)[i]) / 1000.0f, static_cast<float>((*list)[i + 1]) / 1000.0f,
                          static_cast<float>((*list)[i + 2]) / 1000.0f});
    }
    return points;
}

// ---- Default pool ----

TweenPool& KesTween::DefaultPool() {
    if (defaultPool.get() == nullptr) {
        if (selfCreatedPool.get() == nullptr) {
            selfCreatedPool = engine::Ref<TweenPool>(&createPool());
        }
        defaultPool = selfCreatedPool;
    }
    TweenPool* pool = defaultPool.get();
    std::lock_guard lock(queueLock);
    queuePool = pool;
    return *pool;
}

void KesTween::SetDefaultPool(TweenPool* pool) {
    defaultPool = engine::Ref<TweenPool>(pool);
    std::lock_guard lock(queueLock);
    queuePool = pool;
}

bool KesTween::IsCurrentDefaultPool(const TweenPool* pool) {
    return defaultPool.get() == pool;
}

TweenPool& KesTween::createPool() {
    engine::GameObject* object = engine::GameObject::Create("TweenPool");
    TweenPool* pool = object->AddComponent<TweenPool>();
    engine::DontDestroyOnLoad(object);
    return *pool;
}

void KesTween::UpdateDeltaTime() {
    const int frame = engine::Time::frameCount();
    const float now = engine::Time::realtimeSinceStartup();
    if (frame == realTimeFrame && now == previousRealTime) {
        return;
    }
    // Without a previous frame to measure from (the first tick, or a restarted clock), the frame's
    // own step stands in.
    const bool measurable = realTimeFrame >= 0 && now >= previousRealTime;
    realDeltaTime = measurable ? now - previousRealTime : engine::Time::unscaledDeltaTime();
    previousRealTime = now;
    realTimeFrame = frame;
}

} // namespace KesUtil::Tween
