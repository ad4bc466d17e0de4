#pragma once

#include "battle/attack/ICollectionSlot.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <vector>

// A plain monster card for the start tip until the monster collection's own card exists: the icon
// and the attack-kind icon in images 0 and 1, the name, health and description in texts 0 to 2.
// It has no claim button.
class CollectionCardStandIn : public engine::Component, public ICollectionSlot {
public:
    std::vector<engine::Ref<engine::Image>> images;
    std::vector<engine::Ref<engine::Text>> texts;
    int unitIndex = -1;

    void SetCollectionInfo(int unitIndex, std::shared_ptr<engine::Sprite> unitImage,
                           std::shared_ptr<engine::Sprite> typeIcon, const std::string& name, const std::string& hp,
                           const std::string& desc, bool isBtn, bool isClaim) override;
};
