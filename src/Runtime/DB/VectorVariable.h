#pragma once

#include "Runtime/DB/CompositeVariable.h"
#include "Runtime/DB/FloatVariable.h"
#include "engine/core/Vector2.h"

namespace KesDB::Variable {

// A float vector kept as two float cells "x" and "y". Its text is "x,y" (each in the invariant
// general format); it reads either that quoted text or an object of components.
class VectorVariable : public CompositeVariable<VectorVariable, FloatVariable> {
public:
    using VectorCallback = TypedCallback;

    VectorVariable() : VectorVariable(0, 0) {}
    VectorVariable(float x, float y);

    // The component cells themselves.
    std::shared_ptr<FloatVariable> X() const { return Get("x"); }
    std::shared_ptr<FloatVariable> Y() const { return Get("y"); }
    engine::Vector2 AsVector() const { return engine::Vector2(X()->data(), Y()->data()); }
    // Each component stores and notifies its cell, then the vector's subscribers once.
    void SetAsVector(const engine::Vector2& value);
    engine::Vector2 AsVectorWithoutNotify() const { return AsVector(); }
    void SetAsVectorWithoutNotify(const engine::Vector2& value);

    std::string AsString() const override;
    // Each parsed piece is set on its cell, which notifies; the vector's subscribers are not called.
    // Text without "," raises IndexOutOfRangeException after x was handled.
    void SetAsString(const std::string& value) override;
};

} // namespace KesDB::Variable
