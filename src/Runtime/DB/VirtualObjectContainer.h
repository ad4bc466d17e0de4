#pragma once

#include "Runtime/DB/ObjectContainer.h"

#include <functional>

namespace KesDB::Container {

// An object cell bound to someone else's value: reads call Getter, writes call Setter and then
// notify the subscribers.
template <class T> class VirtualObjectContainer : public ObjectContainer<T> {
public:
    VirtualObjectContainer(std::function<T()> getter, std::function<void(T)> setter)
        : Getter(std::move(getter)), Setter(std::move(setter)) {}

    std::function<T()> Getter;
    std::function<void(T)> Setter;

    // Drops the subscribers and the bound functions; the container is not used afterwards.
    void ClearNotifyAndBinding() override {
        ObjectContainer<T>::ClearNotifyAndBinding();
        Getter = nullptr;
        Setter = nullptr;
    }

protected:
    T data() const override {
        _data = Getter();
        return _data;
    }
    void SetData(T value) override {
        _data = value;
        Setter(std::move(value));
    }

private:
    mutable T _data{};
};

} // namespace KesDB::Container
