#pragma once

#include "battle/loot/BaseProp.h"
#include "battle/loot/RescueType.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

#include <memory>

// An active item on the field (potion, horn, bomb, treasure box): it scrolls with the field and
// fires its effect once when an object tagged "Player" touches it. One that is never touched scrolls
// on below the screen.
class ActiveItem : public BaseProp {
public:
    // Set in the scene.
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    RescueType rescueType = RescueType::Potion;
    bool isUse = false;

    void OnTriggerEnter2D(engine::Collider2D& other) override;

    void SetActiveItem(RescueType _rescueType, engine::Vector3 position, std::shared_ptr<engine::Sprite> itemImage);

private:
    void Fire();
};
