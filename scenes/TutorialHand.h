#pragma once

#include "engine/core/Vector2.h"

// The tutorial hand picture (Sprites/Tutorial/Tutorial_Hand) points down and to the left; its
// fingertip, as a pivot (fractions of the picture from its left and bottom), is the point a hand
// placed by its pivot marks, and the hand lies above it, so the control under the fingertip stays in
// view.
namespace TutorialHand {
inline constexpr engine::Vector2 Fingertip{0.22f, 0.06f};
} // namespace TutorialHand
