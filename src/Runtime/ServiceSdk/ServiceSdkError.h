#pragma once

#include <stdexcept>
#include <string>

namespace KesUtil::ServiceSdk {

// The service's own error: a failed remote-configuration operation, with the service's error code.
class ServiceSdkError : public std::runtime_error {
public:
    ServiceSdkError(int errorCode, const std::string& message) : std::runtime_error(message), ErrorCode(errorCode) {}

    int ErrorCode;
};

} // namespace KesUtil::ServiceSdk
