/*
 * Hands out the scripted values in order through Next, which moves its cursor only after the
 * bounds check, so a draw that throws leaves remaining() and drawn() as they were.
 */
#include "engine/core/ScriptedRandomSource.h"

#include <stdexcept>
#include <string>

namespace engine {

double ScriptedRandomSource::Next() {
    if (next >= values.size())
        throw std::out_of_range("ScriptedRandomSource: all " + std::to_string(values.size()) +
                                " scripted values were drawn");
    return values[next++];
}

float ScriptedRandomSource::Value() {
    return static_cast<float>(Next());
}

float ScriptedRandomSource::Range(float, float) {
    return static_cast<float>(Next());
}

int ScriptedRandomSource::Range(int, int) {
    return static_cast<int>(Next());
}

} // namespace engine
