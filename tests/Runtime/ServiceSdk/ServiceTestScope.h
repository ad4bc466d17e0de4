#pragma once

#include "Runtime/Analytics/Analytics.h"
#include "Runtime/SDKUtil/FirebaseUtil.h"
#include "Runtime/ServiceSdk/ScriptedServiceSdk.h"
#include "Runtime/ServiceSdk/SecretFilter.h"
#include "Runtime/ServiceSdk/ServiceSdk.h"

#include <memory>

namespace KesUtil::ServiceSdk::test {

// The framework's service state as a new process has it, with the scripted service installed;
// put back when the scope ends.
class ServiceTestScope {
public:
    ServiceTestScope() { Reset(); }
    ~ServiceTestScope() {
        Reset();
        ServiceSdk::Reset();
    }

    // A new process: the framework's state reset and a new scripted service.
    void Relaunch() {
        service = std::make_shared<ScriptedServiceSdk>();
        Reset();
    }

    std::shared_ptr<ScriptedServiceSdk> service = std::make_shared<ScriptedServiceSdk>();

private:
    void Reset() {
        SDKUtil::FirebaseUtil::Reset();
        Analytics::Analytics::Reset();
        SecretFilter::Clear();
        ServiceSdk::Install(service);
    }
};

} // namespace KesUtil::ServiceSdk::test
