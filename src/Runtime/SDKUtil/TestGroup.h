#pragma once

#include "Runtime/SDKUtil/TestData.h"

#include <string>
#include <vector>

namespace KesUtil::SDKUtil {

// A named set of developer test values for the remote-configuration record.
struct TestGroup {
    std::string Name;
    std::vector<TestData> values;
};

} // namespace KesUtil::SDKUtil
