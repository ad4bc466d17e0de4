#pragma once

#include "Runtime/SkinSystem/SkinConfig.h"
#include "engine/core/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace KesUtil::SkinSystem {

class SkinController;

// Sets a scene's skin groups up when it is created: one controller per listed group, in a
// process-wide map that outlives the scene. A later manager replaces the controllers of the groups
// it lists; objects registered with a replaced controller no longer follow skin changes.
class SkinManager : public engine::Component {
public:
    void Awake() override;

    // The group's controller; raises "Need Config at SkinManager.SkinConfigList, groupName: " +
    // the name when no manager configured the group.
    static std::shared_ptr<SkinController> Get(const std::string& groupName);
    // Forgets every group, as a new process has none.
    static void Reset();

    std::vector<SkinConfig> SkinConfigList;
};

} // namespace KesUtil::SkinSystem
