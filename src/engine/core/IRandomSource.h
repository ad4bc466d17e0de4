#pragma once

namespace engine {

// Where the engine's random draws come from. The default is a seeded generator; tests may install
// a ScriptedRandomSource through Random::SetSource.
class IRandomSource {
public:
    virtual ~IRandomSource() = default;
    // A value in [0, 1], both ends included.
    virtual float Value() = 0;
    // A value between a and b, both ends included (a > b is allowed).
    virtual float Range(float a, float b) = 0;
    // A whole number from a up to but excluding b; a when a >= b.
    virtual int Range(int a, int b) = 0;
};

} // namespace engine
