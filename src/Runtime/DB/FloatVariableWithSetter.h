#pragma once

#include "Runtime/DB/FloatVariable.h"

#include <functional>

namespace KesDB::Variable {

// A float variable whose own setter passes every value through a filter (a clamp, say). The filtered
// setter hides the inherited one rather than overriding it: code that sees the variable as a
// FloatVariable or an IVariable stores values unfiltered, and callers rely on that bypass.
class FloatVariableWithSetter : public FloatVariable {
public:
    using Filter = std::function<float(float)>;

    FloatVariableWithSetter(Filter setter, float value);

    const Filter& Setter() const { return setter; }
    void SetSetter(Filter value) { setter = std::move(value); }

    // Stores Setter(value) and notifies. Takes double so that it hides, not overrides, the
    // inherited float setter: only callers holding this class get the filter.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"
    void SetAsFloat(double value);
#pragma GCC diagnostic pop

private:
    Filter setter;
};

} // namespace KesDB::Variable
