#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace KesUtil::ServiceSdk {

// One typed event parameter as the service records it: a text, a 64-bit integer or a double.
struct SdkParameter {
    using Value = std::variant<std::string, std::int64_t, double>;

    std::string name;
    Value value;

    bool operator==(const SdkParameter&) const = default;
};

} // namespace KesUtil::ServiceSdk
