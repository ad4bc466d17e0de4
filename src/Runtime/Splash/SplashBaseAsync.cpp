/*
 * Runs the splash's start as a chain of coroutines: setup hook, report subscription, awaited load,
 * then the success or failure hook. The coroutines are static and take a Ref and a shared service
 * by value, so that they can outlive the component; they look the component up again after the
 * load.
 */
#include "Runtime/Splash/SplashBaseAsync.h"

#include "Runtime/Analytics/Analytics.h"
#include "Runtime/Splash/SplashReports.h"
#include "engine/core/Debug.h"

#include <string>

namespace KesUtil::Splash {

using AnalyticsFront = Analytics::Analytics;

namespace {

constexpr int HookErrorCode = 9;

} // namespace

void SplashBaseAsync::Start() {
    OnSetup();
    if (!tableService) tableService = ISplashTableService::Framework();
    // The task is not awaited, so Start returns while the load may still be running.
    loadTableService(engine::Ref<SplashBaseAsync>(this), tableService);
}

void SplashBaseAsync::OnDestroy() {
    // Checked before either hook is begun; once set, no further hook starts.
    _isDestoryed = true;
}

engine::Task<void> SplashBaseAsync::loadTableService(engine::Ref<SplashBaseAsync> self,
                                                     std::shared_ptr<ISplashTableService> service) {
    SplashReports::Subscribe(*service, true);
    const KesDB::Result result = co_await service->LoadAsync();
    if (result.Code != 0) {
        co_await failTableService(self, result);
        co_return;
    }
    SplashBaseAsync* splash = self.get();
    if (splash == nullptr || splash->_isDestoryed) {
        engine::Debug::LogWarning("[Splash] the system table loaded after the splash was destroyed");
        co_return;
    }
    // C++ forbids co_await inside a catch block, so the handler only records the error and the
    // failure path is awaited after it.
    bool hookFailed = false;
    try {
        co_await splash->OnLoadedTableServiceAsync();
    } catch (const std::exception& error) {
        engine::Debug::LogError(error.what());
        hookFailed = true;
    }
    if (hookFailed)
        co_await failTableService(self, KesDB::Result(HookErrorCode, "", 0, "OnLoadedTableServiceAsync error"));
}

engine::Task<void> SplashBaseAsync::failTableService(engine::Ref<SplashBaseAsync> self, KesDB::Result result) {
    // Looked up afresh, because the splash may have gone during the load or during the success
    // hook that failed.
    SplashBaseAsync* splash = self.get();
    if (splash == nullptr || splash->_isDestoryed) {
        AnalyticsFront::Event("SplashFailedAfterDestoryed2", Analytics::EventData{}, 1);
        co_return;
    }
    bool hookFailed = false;
    std::string failure;
    try {
        co_await splash->OnFailedToLoadAsync(result);
    } catch (const std::exception& error) {
        hookFailed = true;
        failure = error.what();
    }
    if (!hookFailed) co_return;
    engine::Debug::LogError("SplashFailedAfterDestoryed3 " + failure);
    AnalyticsFront::Event("SplashFailedAfterDestoryed3", Analytics::EventData{}, 1);
}

} // namespace KesUtil::Splash
