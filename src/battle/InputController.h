#pragma once

#include "engine/core/Component.h"

// The keyboard and gamepad controller of the battle (scheme PC), a child of the input root. The
// input root shows its object for PC and hides it for the touch schemes.
class InputController : public engine::Component {};
