#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <list>

class ActiveItem;
class RescueUnit;

// The caged units (and NPCs) and the active items of a battle, each list with the head-only rule of
// HeadPool.
class RescuePool : public engine::Component {
public:
    static constexpr int MadeAhead = 10;

    // The templates: active objects carrying a RescueUnit and an ActiveItem; set in the scene.
    engine::Template obj_Rescue;
    std::list<engine::Ref<RescueUnit>> rescueCase;
    engine::Template obj_Item;
    std::list<engine::Ref<ActiveItem>> itemCase;

    void Start() override;

    RescueUnit* Pop_Rescue();
    ActiveItem* Pop_ActiveItem();

private:
    RescueUnit* MakeRescue();
    ActiveItem* MakeItem();
};
