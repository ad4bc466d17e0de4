#pragma once

#include "Runtime/DB/IRecordContainer.h"
#include "Runtime/DB/IScriptableDataBase.h"

#include <memory>
#include <vector>

namespace KesDB::Storage {

// A data asset holding a list of row records of type T.
template <class T> class ScriptableDataBase : public IScriptableDataBase {
public:
    std::vector<std::shared_ptr<T>> List;

    std::vector<std::shared_ptr<Container::IRecordContainer>> Records() const override {
        return {List.begin(), List.end()};
    }
};

} // namespace KesDB::Storage
