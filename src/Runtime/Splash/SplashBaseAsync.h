#pragma once

#include "Runtime/Splash/ISplashTableService.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"

#include <memory>

namespace KesUtil::Splash {

// A splash scene's loader with awaitable hooks: when it starts it runs OnSetup, then, without
// waiting, subscribes the install and update reports, awaits the framework's system table and then
// the success hook, or the failure hook with the load's result. An error of the success hook is
// logged and becomes a failure of code 9; a failure after the splash was destroyed runs no hook and
// reports "SplashFailedAfterDestoryed2"; an error of the failure hook is logged and reported as
// "SplashFailedAfterDestoryed3". Nothing it does crashes the splash.
class SplashBaseAsync : public engine::Component {
public:
    void Start() override;
    void OnDestroy() override;

    // The table service; the data store's own when unset.
    std::shared_ptr<ISplashTableService> tableService;

protected:
    virtual void OnSetup() {}
    virtual engine::Task<void> OnLoadedTableServiceAsync() = 0;
    virtual engine::Task<void> OnFailedToLoadAsync(KesDB::Result result) = 0;

    bool _isDestoryed = false;

private:
    static engine::Task<void> loadTableService(engine::Ref<SplashBaseAsync> self,
                                               std::shared_ptr<ISplashTableService> service);
    static engine::Task<void> failTableService(engine::Ref<SplashBaseAsync> self, KesDB::Result result);
};

} // namespace KesUtil::Splash
