#pragma once

#include "Runtime/DB/ListContainer.h"

#include <functional>

namespace KesDB::Container {

// A list whose elements live elsewhere: every element operation asks Getter for the list anew, and
// assigning data() hands the new list to Setter.
template <class T> class VirtualListContainer : public ListContainer<T> {
public:
    using Elements = typename ListContainer<T>::Elements;
    using GetterFunction = std::function<std::shared_ptr<Elements>()>;
    using SetterFunction = std::function<void(std::shared_ptr<Elements>)>;

    VirtualListContainer(GetterFunction getter, SetterFunction setter)
        : Getter(std::move(getter)), Setter(std::move(setter)) {}

    GetterFunction Getter;
    SetterFunction Setter;

    Elements& data() const override {
        _data = Getter();
        return *_data;
    }
    void SetData(std::shared_ptr<Elements> elements) override {
        _data = elements;
        Setter(std::move(elements));
    }

private:
    mutable std::shared_ptr<Elements> _data;
};

} // namespace KesDB::Container
