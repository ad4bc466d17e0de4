#pragma once

#include "engine/core/Component.h"

namespace engine {

// Clips what is under it to its rectangle: drawing, and pointer rays (a point outside the
// rectangle hits nothing under it).
class RectMask2D : public Component {};

} // namespace engine
