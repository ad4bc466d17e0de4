/*
 * Chooses how a tween's value reaches its target and does the writing. SetUpdateFunc turns the
 * kind into a function pointer, and LaneOf turns that pointer into a lane for the tick. The
 * writers read the value, rate or diff from IUpdateData and change the target's transform,
 * component or active state. The tween's Data slot is shared state: the component, path, shake and
 * typewriter writers fill it on their first run and reuse it later, while Follow only reads it.
 */
#include "Runtime/Tween/UpdateFuncs.h"

#include "Runtime/Tween/BezierPath.h"
#include "Runtime/Tween/KesTween.h"
#include "Runtime/Tween/MissingTargetError.h"
#include "Runtime/Tween/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/formats/Utf8.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

#include <memory>
#include <type_traits>

namespace KesUtil::Tween {

namespace {

engine::GameObject& Target(const IUpdateData& data) {
    engine::GameObject* target = data.TargetObject();
    if (target == nullptr) {
        throw MissingTargetError("[KesTween] The target object is missing or destroyed");
    }
    return *target;
}

engine::Transform& TargetTransform(const IUpdateData& data) {
    return *Target(data).transform();
}

engine::Vector3 Xyz(const engine::Vector4& value) {
    return {value.x, value.y, value.z};
}

template <class T> T* Find(engine::GameObject& target) {
    if constexpr (std::is_same_v<T, engine::RectTransform>) {
        return target.rectTransform();
    } else {
        return target.GetComponent<T>();
    }
}

// The component a writer caches in Data on its first run; raises when the target lacks it.
template <class T> T& Cached(IUpdateData& data, const char* what) {
    // The cast gives null for an empty slot and for one holding another type, and both lead to the
    // lookup below. A filled slot whose component is gone raises instead of searching again.
    if (const auto* cached = std::any_cast<engine::Ref<T>>(&data.Data())) {
        if (T* component = cached->get()) {
            return *component;
        }
        throw MissingTargetError(std::string("[KesTween] The ") + what + " of the target is destroyed");
    }
    T* component = Find<T>(Target(data));
    if (component == nullptr) {
        throw MissingTargetError(std::string("[KesTween] The target has no ") + what);
    }
    // Stored only after the null check, so a failed lookup leaves Data as it was.
    data.SetData(engine::Ref<T>(component));
    return *component;
}

// Converts the child data to a path on the first run and keeps it in Data. The slot shares
// ownership of the path, so the returned reference must not be used after Data is replaced.
const BezierPath& CachedPath(IUpdateData& data) {
    if (const auto* cached = std::any_cast<std::shared_ptr<BezierPath>>(&data.Data())) {
        return **cached;
    }
    auto path = std::make_shared<BezierPath>(KesTween::ChildDataToBezier(data.ChildDataList()));
    data.SetData(path);
    return *path;
}

} // namespace

namespace {

// The writer of each kind whose writer does not depend on the target.
struct WriterRow {
    TweenType type;
    UpdateFunction writer;
};
// Kinds without a row, such as Delay or Value, end up with the None writer. Alpha has no row
// because its writer depends on the target's components.
constexpr WriterRow Writers[] = {
    {TweenType::MoveLocal, &UpdateFuncs::MoveLocal},
    {TweenType::Follow, &UpdateFuncs::Follow},
    {TweenType::Active, &UpdateFuncs::Active},
    {TweenType::Scale, &UpdateFuncs::Scale},
    {TweenType::Rotate, &UpdateFuncs::Rotate},
    {TweenType::Bezier, &UpdateFuncs::Bezier},
    {TweenType::BezierWorld, &UpdateFuncs::BezierWorld},
    {TweenType::Size, &UpdateFuncs::Size},
    {TweenType::Shake, &UpdateFuncs::Shake},
    {TweenType::MoveWorld, &UpdateFuncs::MoveWorld},
    {TweenType::AlphaSprite, &UpdateFuncs::AlphaSprite},
    {TweenType::AlphaUIGraphic, &UpdateFuncs::AlphaUIGraphic},
};

// A plain Alpha fades the target's UI graphic, else its sprite renderer; other targets get no writer.
UpdateFunction AlphaWriter(const engine::GameObject* target) {
    if (target != nullptr && target->GetComponent<engine::Graphic>() != nullptr) {
        return &UpdateFuncs::AlphaUIGraphic;
    }
    if (target != nullptr && target->GetComponent<engine::SpriteRenderer>() != nullptr) {
        return &UpdateFuncs::AlphaSprite;
    }
    return nullptr;
}

// The choice is made while SetUpdateFunc runs, so a graphic added to an Alpha target afterwards
// does not change the writer.
UpdateFunction WriterOf(const Tween& tween) {
    if (tween.Type() == TweenType::Alpha) {
        return AlphaWriter(tween.TargetObject());
    }
    for (const WriterRow& row : Writers) {
        if (row.type == tween.Type()) {
            return row.writer;
        }
    }
    return nullptr;
}

} // namespace

void UpdateFuncs::SetUpdateFunc(Tween& tween) {
    // Set first, so that a kind without a writer, or the typewriter's early return, does not leave
    // an earlier writer in place.
    tween.SetUpdateFunc(&UpdateFuncs::None);
    if (tween.Type() == TweenType::TypeWriting) {
        // The typewriter writes per revealed character, as the repeat subscriber.
        tween.RepeatSubscribers().Clear();
        tween.RepeatSubscribers().Add(&UpdateFuncs::TypeWriting);
        return;
    }
    if (UpdateFunction writer = WriterOf(tween)) {
        tween.SetUpdateFunc(writer);
    }
}

namespace {

struct LaneRow {
    UpdateFunction writer;
    TickLane lane;
};
// A writer listed here must do no more than its lane does in WriteLane, because the tick runs the
// lane inline in its place.
constexpr LaneRow Lanes[] = {
    {&UpdateFuncs::None, TickLane::Timer},          {&UpdateFuncs::MoveLocal, TickLane::MoveLocal},
    {&UpdateFuncs::MoveWorld, TickLane::MoveWorld}, {&UpdateFuncs::Scale, TickLane::Scale},
    {&UpdateFuncs::Rotate, TickLane::Rotate},
};

} // namespace

TickLane UpdateFuncs::LaneOf(UpdateFunction writer) {
    for (const LaneRow& row : Lanes) {
        if (row.writer == writer) {
            return row.lane;
        }
    }
    return TickLane::Step;
}

void UpdateFuncs::None(IUpdateData&) {}

// This writer, MoveWorld, Scale and Rotate go through WriteLane, so a direct call and the tick's
// inline run write the same thing.
void UpdateFuncs::MoveLocal(IUpdateData& data) {
    WriteLane(TickLane::MoveLocal, TargetTransform(data), data.CurrentValue());
}

void UpdateFuncs::MoveWorld(IUpdateData& data) {
    WriteLane(TickLane::MoveWorld, TargetTransform(data), data.CurrentValue());
}

void UpdateFuncs::Follow(IUpdateData& data) {
    engine::Transform& transform = TargetTransform(data);
    // When the followed object is gone the chase goes on to where it was last seen.
    const auto* followed = std::any_cast<engine::Ref<engine::Transform>>(&data.Data());
    if (followed != nullptr && followed->get() != nullptr) {
        // Aims at where the followed object stands now, measured from the origin: origin x 2 and
        // aim x 5 give a diff x of 3.
        const engine::Vector3 aim = (*followed)->position();
        const engine::Vector4 origin = data.OriginValue();
        data.SetDiffValue({aim.x - origin.x, aim.y - origin.y, aim.z - origin.z, 0.0f});
    }
    transform.SetPosition(Xyz(data.CurrentValue()));
}

void UpdateFuncs::Scale(IUpdateData& data) {
    WriteLane(TickLane::Scale, TargetTransform(data), data.CurrentValue());
}

void UpdateFuncs::Rotate(IUpdateData& data) {
    WriteLane(TickLane::Rotate, TargetTransform(data), data.CurrentValue());
}

void UpdateFuncs::Bezier(IUpdateData& data) {
    // Fetched before the path, so a missing target raises before any path is built.
    engine::Transform& transform = TargetTransform(data);
    transform.SetLocalPosition(CachedPath(data).point(data.CurrentValue().x));
}

void UpdateFuncs::BezierWorld(IUpdateData& data) {
    engine::Transform& transform = TargetTransform(data);
    transform.SetPosition(CachedPath(data).point(data.CurrentValue().x));
}

void UpdateFuncs::Active(IUpdateData& data) {
    const engine::Vector4 diff = data.DiffValue();
    // The diff holds two flags here: x is the state while the rate is below 1, y the state from 1
    // on, and a flag counts as on at 1 or more. A diff of (0, 1) keeps the target inactive until
    // the end and then activates it.
    Target(data).SetActive(data.Rate() < 1.0f ? diff.x >= 1.0f : diff.y >= 1.0f);
}

void UpdateFuncs::AlphaUIGraphic(IUpdateData& data) {
    // Alpha travels in w; the other colour channels are left alone.
    Cached<engine::Graphic>(data, "UI graphic").color.a = data.CurrentValue().w;
}

void UpdateFuncs::AlphaSprite(IUpdateData& data) {
    Cached<engine::SpriteRenderer>(data, "sprite renderer").color.a = data.CurrentValue().w;
}

void UpdateFuncs::Size(IUpdateData& data) {
    const engine::Vector4 value = data.CurrentValue();
    Cached<engine::RectTransform>(data, "rect transform").SetSizeDelta({value.x, value.y});
}

void UpdateFuncs::Shake(IUpdateData& data) {
    engine::Transform& transform = TargetTransform(data);
    // The first run keeps the rest position. Later runs offset from it and not from the last
    // shaken position, so the offsets do not add up.
    if (!data.Data().has_value()) {
        data.SetData(transform.localPosition());
    }
    const engine::Vector3 rest = std::any_cast<engine::Vector3>(data.Data());
    // The diff is the reach on each axis: with d.x at 0.5, x lands between rest.x - 0.5 and rest.x
    // + 0.5.
    const engine::Vector4 d = data.DiffValue();
    const float x = engine::Random::Range(-d.x, d.x);
    const float y = engine::Random::Range(-d.y, d.y);
    const float z = engine::Random::Range(-d.z, d.z);
    transform.SetLocalPosition({rest.x + x, rest.y + y, rest.z + z});
    // The final run puts the target back at rest, which the random offset above would miss.
    if (data.Rate() >= 1.0f) {
        transform.SetLocalPosition(rest);
    }
}

// Counts steps of the decoder, not bytes: "é!" takes 3 bytes in UTF-8 and counts as 2. An empty
// text gives 0.
std::size_t UpdateFuncs::CharacterCount(const std::string& text) {
    std::size_t count = 0;
    char32_t codePoint = 0;
    for (std::size_t at = 0; at < text.size(); ++count) {
        engine::Utf8::Next(text, at, codePoint);
    }
    return count;
}

void UpdateFuncs::TypeWriting(Tween& tween, int repeat) {
    // Read before Cached, which fills Data and would make the first call look like a later one.
    const bool first = !tween.Data().has_value();
    engine::Text& text = Cached<engine::Text>(tween, "text");
    const std::string& full = tween.StringData();
    if (first) {
        // One repeat for each character, so a text of five code points gets a repeat count of 5.
        tween.SetRepeat(static_cast<int>(UpdateFuncs::CharacterCount(full)));
    }
    // Characters are whole code points, so a cut never splits one.
    std::size_t at = 0;
    char32_t codePoint = 0;
    // A repeat of 2 on "aéb" stops at byte 3 and shows "aé". A repeat of 0 shows nothing, and one
    // past the end shows the whole text.
    for (int shown = 0; shown < repeat && at < full.size(); ++shown) {
        engine::Utf8::Next(full, at, codePoint);
    }
    text.text = full.substr(0, at);
}

} // namespace KesUtil::Tween
