#pragma once

#include "Runtime/DB/Result.h"
#include "Runtime/DB/StorageParameter.h"
#include "engine/tasks/Task.h"

#include <functional>

namespace KesDB::Storage {

// Reports the outcome of a storage operation; may be empty (the storage then reports nothing).
using ResultCallback = std::function<void(const Result&)>;

// A container that saves and loads itself through its storage.
class IStorageSuppoter {
public:
    virtual ~IStorageSuppoter() = default;
    virtual void Save(ResultCallback callback = {}, ParameterPtr parameter = nullptr) = 0;
    virtual void Load(ResultCallback callback = {}, ParameterPtr parameter = nullptr) = 0;
    virtual void Pull(ResultCallback callback = {}, ParameterPtr parameter = nullptr) = 0;
    virtual engine::Task<Result> LoadAsync(ParameterPtr parameter = nullptr) = 0;
};

} // namespace KesDB::Storage
