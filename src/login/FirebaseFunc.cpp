/*
 * Passes a bare event name to the service current at the call.
 */
#include "login/FirebaseFunc.h"

#include "Runtime/ServiceSdk/ServiceSdk.h"

void FirebaseFunc::SetAnalytics(const std::string& eventName) {
    KesUtil::ServiceSdk::ServiceSdk::Current()->LogEvent(eventName);
}
