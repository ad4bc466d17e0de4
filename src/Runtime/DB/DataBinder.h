#pragma once

#include "Runtime/DB/ModelBinder.h"

#include <memory>

namespace KesUtil::MVCSystem {

// A binder for one bound data object: binding a new object drops the bindings made for the old one.
template <class T> class DataBinder : public ModelBinder {
public:
    const std::shared_ptr<T>& Data() const { return data; }

    void Bind(std::shared_ptr<T> value) {
        if (data) ClearBinding();
        data = std::move(value);
    }
    void ClearBinding() {
        ModelBinder::ClearBinding();
        data = nullptr;
    }

private:
    std::shared_ptr<T> data;
};

} // namespace KesUtil::MVCSystem
