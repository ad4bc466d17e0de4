#pragma once

#include "Runtime/DB/Result.h"
#include "engine/tasks/Task.h"

#include <functional>
#include <memory>
#include <string>

namespace KesUtil::Splash {

// What a splash uses of the data store's table service (KesDB::Core::TableService): the install and
// update events and the system table's load in its two forms.
class ISplashTableService {
public:
    using SetupHandler = std::function<void(const KesDB::Result&)>;
    using UpdateHandler = std::function<void(const std::string& previous, const std::string& current)>;

    virtual ~ISplashTableService() = default;
    virtual void AddOnSetup(SetupHandler handler) = 0;
    virtual void AddOnUpdate(UpdateHandler handler) = 0;
    virtual void Load(std::function<void(const KesDB::Result&)> callback) = 0;
    virtual engine::Task<KesDB::Result> LoadAsync() = 0;

    // The data store's own table service.
    static std::shared_ptr<ISplashTableService> Framework();
};

} // namespace KesUtil::Splash
