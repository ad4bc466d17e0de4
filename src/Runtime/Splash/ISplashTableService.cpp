/*
 * Forwards the splash's table service interface to the static functions of TableService, so the
 * adapter itself holds no state. One shared instance is made on the first request and returned to
 * every caller, and handlers added through it go to TableService.
 */
#include "Runtime/Splash/ISplashTableService.h"

#include "Runtime/DB/Core/TableService.h"

namespace KesUtil::Splash {

namespace {

using KesDB::Core::TableService;

class FrameworkTableService : public ISplashTableService {
public:
    void AddOnSetup(SetupHandler handler) override { TableService::AddOnSetup(std::move(handler)); }
    void AddOnUpdate(UpdateHandler handler) override { TableService::AddOnUpdate(std::move(handler)); }
    void Load(std::function<void(const KesDB::Result&)> callback) override { TableService::Load(std::move(callback)); }
    engine::Task<KesDB::Result> LoadAsync() override { return TableService::LoadAsync(); }
};

} // namespace

std::shared_ptr<ISplashTableService> ISplashTableService::Framework() {
    static const auto service = std::make_shared<FrameworkTableService>();
    return service;
}

} // namespace KesUtil::Splash
