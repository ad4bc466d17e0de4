#pragma once

#include "Runtime/Tween/IUpdateData.h"

#include <cstddef>
#include <string>

namespace KesUtil::Tween {

class Tween;

// The target writers, one per kind: each puts a tween's current value onto its target object.
// Writers that need a component cache it in the tween's Data on their first run. A writer whose
// target is gone raises MissingTargetError.
class UpdateFuncs {
public:
    // Sets the tween's writer from its kind.
    static void SetUpdateFunc(Tween& tween);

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
