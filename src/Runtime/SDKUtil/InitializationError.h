#pragma once

#include <stdexcept>
#include <string>

namespace KesUtil::SDKUtil {

// A start-up failure reported to the crash report; Source names what failed (the dependency status).
class InitializationError : public std::runtime_error {
public:
    InitializationError(const std::string& message, std::string source)
        : std::runtime_error(message), Source(std::move(source)) {}

    std::string Source;
};

} // namespace KesUtil::SDKUtil
