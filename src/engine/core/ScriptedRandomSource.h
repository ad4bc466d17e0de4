#pragma once

#include "engine/core/IRandomSource.h"

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace engine {

// A random source for tests: every draw (Value, either Range) returns the next given value as it
// stands (truncated toward zero for whole-number draws), whatever the range asked for. Running out
// of values throws std::out_of_range, so a test that draws more than it scripted fails loudly.
class ScriptedRandomSource : public IRandomSource {
public:
    ScriptedRandomSource(std::initializer_list<double> values) : values(values) {}
    explicit ScriptedRandomSource(std::vector<double> values) : values(std::move(values)) {}

    void Push(double value) { values.push_back(value); }
    size_t remaining() const { return values.size() - next; }
    size_t drawn() const { return next; }

    float Value() override;
    float Range(float a, float b) override;
    int Range(int a, int b) override;

private:
    double Next();

    std::vector<double> values;
    size_t next = 0;
};

} // namespace engine
