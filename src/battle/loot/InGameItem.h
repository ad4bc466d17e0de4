#pragma once

#include "battle/loot/BaseProp.h"
#include "battle/loot/IInGameItem.h"
#include "common/RewardInfo.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

#include <memory>

class ItemManager;
class Player;

// One pickup on the battle field. Dropped with a small jump (collider off), it lands (collider on),
// scrolls with the field, is drawn to a squad unit that comes within the pickup radius and is
// collected into the run loot on contact with an object tagged "Player". The jump's speeds are
// displacements per frame, as the drop was tuned.
class InGameItem : public BaseProp, public IInGameItem {
public:
    static constexpr float JumpGravity = -0.6f;
    static constexpr float JumpSpeed = 0.3f;
    static constexpr float SideSpeed = 0.1f;
    // Below this vertical speed the jump ends and the pickup lands.
    static constexpr float LandSpeed = -0.1f;
    static constexpr float FieldHalfWidth = 4.0f;
    // Added to the distance and the scroll speed when drawn to a unit.
    static constexpr float DrawSpeed = 3.0f;
    // The child shown only for units and equipment (their tier frame's decoration).
    static constexpr int TierChild = 2;

    float g = -0.2f;
    float moveSpeed = 0.15f;
    float currentMoveSpeed = 0.15f;
    engine::Ref<engine::SpriteRenderer> itemSprite;
    engine::Ref<engine::SpriteRenderer> bgSprite;
    // What the pickup gives; a record of its own for every drop.
    std::shared_ptr<RewardInfo> rewardInfo = std::make_shared<RewardInfo>();
    bool jumpOn = false;
    engine::Vector3 dirY;
    engine::Vector3 dirX;
    float xSpeed = 0.0f;
    bool autoGetOn = false;
    engine::Ref<Player> targetPlayer;
    float xPosLimit = 0.0f;
    engine::Ref<ItemManager> itemManager;

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    // The drop jump from pt along _dir.
    void SetPosition(engine::Vector3 pt, engine::Vector3 _dir) override;
    // The picture, the background by reward type and the record.
    void SetRating(std::shared_ptr<engine::Sprite> sprite, std::shared_ptr<RewardInfo> reward);
    // Draws the pickup to the unit.
    void SetMoveGetItem(Player& t);
    // One step towards the target unit; a dead or hidden target is dropped.
    void TargetMove();

    bool AutoGetOn() const { return autoGetOn; }

private:
    void JumpStep();
};
