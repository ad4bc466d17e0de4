/*
 * Turns a tween kind into display text by using its enum value as a table index.
 */
#include "Runtime/Tween/TweenType.h"

#include <array>

namespace KesUtil::Tween {

namespace {

// The order must follow the enum values: WaitInput is 21 and reads the last entry.
constexpr std::array<const char*, 22> Names{
    "None",    "Sequance",  "Spawn",       "MoveLocal",      "Follow",      "Active",    "Scale", "Rotate",
    "Delay",   "Value",     "Bezier",      "Virtual",        "Alpha",       "Size",      "Shake", "TypeWriting",
    "Counter", "MoveWorld", "AlphaSprite", "AlphaUIGraphic", "BezierWorld", "WaitInput",
};

} // namespace

const char* TweenTypeName(TweenType type) {
    // A negative value wraps to a huge index, so the single bound check covers both ends: -1 and
    // 22 give "Unknown".
    const auto index = static_cast<std::size_t>(type);
    return index < Names.size() ? Names[index] : "Unknown";
}

} // namespace KesUtil::Tween
