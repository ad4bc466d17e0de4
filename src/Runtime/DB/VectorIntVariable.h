#pragma once

#include "Runtime/DB/CompositeVariable.h"
#include "Runtime/DB/IntVariable.h"

#include <utility>

namespace KesDB::Variable {

// An integer vector kept as two integer cells "x" and "y". Its text is "x,y"; it reads either that
// quoted text or an object of components.
class VectorIntVariable : public CompositeVariable<VectorIntVariable, IntVariable> {
public:
    using VectorCallback = TypedCallback;
    using Pair = std::pair<int, int>;

    VectorIntVariable() : VectorIntVariable(0, 0) {}
    VectorIntVariable(int x, int y);

    int X() const { return Get("x")->data(); }
    int Y() const { return Get("y")->data(); }
    // Stores the component, notifies its cell, then the vector's subscribers.
    void SetX(int value) { SetComponent("x", value, true); }
    void SetY(int value) { SetComponent("y", value, true); }
    Pair AsVector() const { return {X(), Y()}; }
    // Both components notify their cells, then the vector's subscribers once.
    void SetAsVector(const Pair& value);
    Pair AsVectorWithoutNotify() const { return AsVector(); }
    void SetAsVectorWithoutNotify(const Pair& value);
    bool Equals(const Pair& value) const { return X() == value.first && Y() == value.second; }

    std::string AsString() const override;
    // Each parsed piece goes through SetX or SetY, so the vector's subscribers run once per piece.
    // Text without "," raises IndexOutOfRangeException after x was handled.
    void SetAsString(const std::string& value) override;
    std::string ToString() const override { return AsString(); }

private:
    void SetComponent(const char* key, int value, bool notifyVector);
};

} // namespace KesDB::Variable
