#pragma once

#include <string>

namespace KesUtil::SDKUtil {

// One developer test value: a remote-configuration column and the text to write into it;
// "_DEFAULT_" keeps the record's own value.
struct TestData {
    static inline const std::string DefaultValue = "_DEFAULT_";

    std::string Key;
    std::string Value;
};

} // namespace KesUtil::SDKUtil
