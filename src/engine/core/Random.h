#pragma once

#include "engine/core/IRandomSource.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

// The process-wide engine random source, used from the main thread. It starts as a seeded
// RandomGenerator (seed 0 until InitState); a test may install another source (such as a
// ScriptedRandomSource) and go back to the generator with ResetSource, which keeps its state.
//
// Masks of masked variables and GUIDs come from a second, thread-safe generator seeded from the
// operating system at first use; installed sources never replace it, so scripting the game's draws
// never changes masks and masks never consume scripted values.
class Random {
public:
    static void InitState(int seed);

    // In [0, 1], both ends included.
    static float value();
    // Between a and b, both ends included.
    static float Range(float a, float b);
    // From a up to but excluding b; a when a >= b.
    static int Range(int a, int b);
    // A point inside (or on) the unit sphere / circle: x, y (, z) drawn by Range(-1, 1) until the point
    // lies inside, so a scripted source gives the coordinates directly.
    static Vector3 insideUnitSphere();
    static Vector2 insideUnitCircle();

    static void SetSource(std::unique_ptr<IRandomSource> source);
    static void ResetSource();
    static IRandomSource& source();

    // A mask for a masked variable: 0 to 2^31 - 2, like a bounded draw below int max.
    static int MaskValue();
    // A random (version 4) GUID in the 36-character hyphenated lower-case text form.
    static std::string NewGuid();
};

} // namespace engine
