#pragma once

#include "Runtime/SDKUtil/TestGroup.h"
#include "engine/core/Component.h"

#include <vector>

namespace KesUtil::SDKUtil {

// A developer's scene component holding groups of remote-configuration test values; the settings
// are wired in the scene. FirebaseUtil::SetRemoteConfigTester installs the chosen group.
class RemoteConfigTester : public engine::Component {
public:
    float UpdateDelay = 0;
    bool UseTester = false;
    int GroupIndex = -1;
    std::vector<TestGroup> Groups;
};

} // namespace KesUtil::SDKUtil
