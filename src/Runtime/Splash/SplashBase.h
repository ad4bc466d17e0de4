#pragma once

#include "Runtime/Splash/ISplashTableService.h"
#include "engine/core/Component.h"

#include <memory>

namespace KesUtil::Splash {

// A splash scene's loader with a callback: when created it subscribes the install and update
// reports and loads the framework's system table; a concrete splash decides what follows (typically
// the change to the first real scene). A splash destroyed before the load reports hears nothing.
class SplashBase : public engine::Component {
public:
    void Awake() override;

    // The table service; the data store's own when unset.
    std::shared_ptr<ISplashTableService> tableService;

protected:
    virtual void OnLoadedTableService() = 0;
    virtual void OnFailedToLoad(const KesDB::Result& result) = 0;
};

} // namespace KesUtil::Splash
