#pragma once

#include "Runtime/Tween/IUpdateData.h"
#include "Runtime/Tween/TickLane.h"
#include "Runtime/Tween/Tween.h"
#include "engine/core/Transform.h"

#include <cstddef>
#include <string>

namespace KesUtil::Tween {

// The target writers, one per kind: each puts a tween's current value onto its target object.
// Writers that need a component cache it in the tween's Data on their first run. A writer whose
// target is gone raises MissingTargetError.
class UpdateFuncs {
public:
    // Sets the tween's writer from its kind.
    static void SetUpdateFunc(Tween& tween);

    // The tick's lane of a writer: TickLane::Step for every writer the tick does not run inline.
    static TickLane LaneOf(UpdateFunction writer);
    // What the writer of a transform lane does, for the tick's inline run: puts the value onto the
    // transform. Lanes that write no transform do nothing.
    static void WriteLane(TickLane lane, engine::Transform& transform, const engine::Vector4& value) {
        switch (lane) {
        case TickLane::MoveLocal:
            transform.SetLocalPosition({value.x, value.y, value.z});
            return;
        case TickLane::MoveWorld:
            transform.SetPosition({value.x, value.y, value.z});
            return;
        case TickLane::Scale:
            transform.SetLocalScale({value.x, value.y, value.z});
            return;
        case TickLane::Rotate:
            transform.SetEulerAngles({value.x, value.y, value.z});
            return;
        case TickLane::Step:
        case TickLane::Timer:
            return;
        }
    }

    static void None(IUpdateData& data);
    static void MoveLocal(IUpdateData& data);
    static void MoveWorld(IUpdateData& data);
    static void Follow(IUpdateData& data);
    static void Scale(IUpdateData& data);
    static void Rotate(IUpdateData& data);
    static void Bezier(IUpdateData& data);
    static void BezierWorld(IUpdateData& data);
    static void Active(IUpdateData& data);
    static void AlphaUIGraphic(IUpdateData& data);
    static void AlphaSprite(IUpdateData& data);
    static void Size(IUpdateData& data);
    static void Shake(IUpdateData& data);
    // A repeat subscriber: shows the first `repeat` characters of the tween's text.
    static void TypeWriting(Tween& tween, int repeat);
    // The characters of a text as the typewriter counts them: whole code points.
    static std::size_t CharacterCount(const std::string& text);
};

} // namespace KesUtil::Tween
