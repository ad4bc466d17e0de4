#pragma once

#include "engine/render/Sprite.h"

#include <memory>
#include <string>

// One card of the monster collection, as the start tip shows the stage's boss.
class ICollectionSlot {
public:
    virtual ~ICollectionSlot() = default;

    // Fills and shows the card: the monster's index, icon, attack-kind icon, name, health text and
    // description, and the state of its claim button.
    virtual void SetCollectionInfo(int unitIndex, std::shared_ptr<engine::Sprite> unitImage,
                                   std::shared_ptr<engine::Sprite> typeIcon, const std::string& name,
                                   const std::string& hp, const std::string& desc, bool isBtn, bool isClaim) = 0;
};
