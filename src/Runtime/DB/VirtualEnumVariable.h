#pragma once

#include "Runtime/DB/EnumVariable.h"

#include <functional>

namespace KesDB::Variable {

// An enum variable bound to someone else's value through Getter and Setter.
template <class T> class VirtualEnumVariable : public EnumVariable<T> {
public:
    VirtualEnumVariable(std::function<T()> getter, std::function<void(T)> setter)
        : Getter(std::move(getter)), Setter(std::move(setter)) {}

    std::function<T()> Getter;
    std::function<void(T)> Setter;

    T data() const override {
        _data = Getter();
        return _data;
    }
    void SetData(T value) override {
        _data = value;
        Setter(value);
    }
    // Drops every subscriber and the bound functions; the variable is not used afterwards.
    void ClearNotifyAndBinding() override {
        EnumVariable<T>::ClearNotifyAndBinding();
        Getter = nullptr;
        Setter = nullptr;
    }

private:
    mutable T _data{};
};

} // namespace KesDB::Variable
