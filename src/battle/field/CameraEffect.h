#pragma once

#include "common/SingletonOBJ.h"

// The battle camera's effect holder: a scene singleton with no state of its own.
class CameraEffect : public SingletonOBJ<CameraEffect> {};
