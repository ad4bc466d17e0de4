#pragma once

#include "engine/core/Component.h"

// An empty scene component: a marker object for scenes, with no behaviour of its own.
class FrameStatic : public engine::Component {};
