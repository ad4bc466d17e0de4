#pragma once

#include "engine/core/Vector2.h"

namespace KesDB::Variable {

// The read side of Vector2Variable.
class IVector2VariableReadOnly {
public:
    virtual ~IVector2VariableReadOnly() = default;
    virtual float X() const = 0;
    virtual float Y() const = 0;
    virtual engine::Vector2 AsVector() const = 0;
};

} // namespace KesDB::Variable
