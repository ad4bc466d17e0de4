/*
 * Subscribes the reports before it starts the load, so that events raised by the load find their
 * handlers, then picks a hook by the result code, 0 being success.
 */
#include "Runtime/Splash/SplashBase.h"

#include "Runtime/Splash/SplashReports.h"
#include "engine/core/Ref.h"

namespace KesUtil::Splash {

void SplashBase::Awake() {
    if (!tableService) tableService = ISplashTableService::Framework();
    SplashReports::Subscribe(*tableService, false);
    const engine::Ref<SplashBase> self(this);
    tableService->Load([self](const KesDB::Result& result) {
        SplashBase* splash = self.get();
        if (splash == nullptr) return;
        if (result.Code == 0) {
            splash->OnLoadedTableService();
        } else {
            splash->OnFailedToLoad(result);
        }
    });
}

} // namespace KesUtil::Splash
