#pragma once

#include "Runtime/DB/BoolVariable.h"
#include "Runtime/DB/FloatVariable.h"
#include "Runtime/DB/IntVariable.h"
#include "Runtime/DB/StringVariable.h"

#include <functional>

namespace KesDB::Variable {

// A scalar variable that keeps no value of its own: every read calls Getter and every write calls
// Setter, so a variable can stand for a value that lives elsewhere. All conversions of the base work
// unchanged because they reach the value only through data().
template <class Base, class Value> class VirtualVariable : public Base {
public:
    using GetterFunction = std::function<Value()>;
    using SetterFunction = std::function<void(Value)>;

    VirtualVariable(GetterFunction getter, SetterFunction setter)
        : Getter(std::move(getter)), Setter(std::move(setter)) {}

    GetterFunction Getter;
    SetterFunction Setter;

    Value data() const override {
        _data = Getter();
        return _data;
    }
    void SetData(Value value) override {
        _data = value;
        Setter(_data);
    }

    // Drops the subscribers and the bound functions; the variable is not read or written afterwards.
    void ClearNotifyAndBinding() override {
        Base::ClearNotifyAndBinding();
        Getter = nullptr;
        Setter = nullptr;
    }

private:
    mutable Value _data{};
};

using VirtualBoolVariable = VirtualVariable<BoolVariable, bool>;
using VirtualIntVariable = VirtualVariable<IntVariable, int>;
using VirtualFloatVariable = VirtualVariable<FloatVariable, float>;
using VirtualStringVariable = VirtualVariable<StringVariable, std::string>;

} // namespace KesDB::Variable
