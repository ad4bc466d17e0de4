/*
 * Moves a pickup through a drop jump, a resting phase and a pull towards a unit until contact ends
 * it. The collider doubles as the state flag: SetPosition switches it off to start the jump,
 * JumpStep switches it on to land, and Update picks its branch by it. ItemManager sets the pull
 * target from outside, and the trigger hands the reward back to that manager. SetRating fills in
 * the reward before the drop, because both the score and the loot are read from it on contact.
 */
#include "battle/loot/InGameItem.h"

#include "battle/core/BattleSound.h"
#include "battle/flow/InGameData.h"
#include "battle/loot/ItemManager.h"
#include "battle/squad/Player.h"
#include "common/GameStatic.h"
#include "common/MyTime.h"
#include "common/SpriteZip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace {

constexpr float ItemScorePerPickup = 1000.0f;
// The neutral background of pickups that are not units or equipment.
constexpr std::size_t NeutralBackground = 2;

std::shared_ptr<engine::Sprite> At(const SpriteZip::Sprites& sprites, int index) {
    return index >= 0 && index < static_cast<int>(sprites.size()) ? sprites[static_cast<std::size_t>(index)] : nullptr;
}

float PlanarDistance(engine::Vector3 a, engine::Vector3 b) {
    return engine::Vector2::Distance({a.x, a.y}, {b.x, b.y});
}

} // namespace

void InGameItem::Start() {
    // The limit is 0 until this runs, and a jump step taken before it would be clamped to x = 0.
    xPosLimit = FieldHalfWidth;
}

void InGameItem::Update() {
    if (ColliderOn()) {
        if (autoGetOn) {
            TargetMove();
        } else if (!jumpOn) {
            FieldScroll();
        }
    } else if (MyTime::TimeScale() != 0.0f) {
        // JumpStep adds its displacement per frame without scaling it by time, so a stopped clock
        // has to skip the step or the pickup would keep drifting.
        JumpStep();
    }
}

void InGameItem::JumpStep() {
    currentMoveSpeed += g * engine::Time::deltaTime() * MyTime::TimeScale();
    engine::Vector3 position = transform()->position();
    position.y += currentMoveSpeed * dirY.y;
    position.x += xSpeed * dirX.x;
    // Landing is decided by speed, not height. A launch at 0.3 under gravity -0.6 passes -0.1
    // after about 0.67 seconds at time scale 1, wherever the pickup then is.
    if (currentMoveSpeed < LandSpeed) {
        jumpOn = false;
        currentMoveSpeed = moveSpeed;
        SetColliderOn(true);
    }
    position.x = engine::Mathf::Clamp(position.x, -xPosLimit, xPosLimit);
    transform()->SetPosition(position);
}

void InGameItem::SetPosition(engine::Vector3 pt, engine::Vector3 _dir) {
    // With the collider off, nothing can collect the pickup in mid-air and Update runs the jump.
    SetColliderOn(false);
    // A reused pickup may still carry the pull of its previous drop.
    autoGetOn = false;
    transform()->SetPosition(pt);
    dirY.y = _dir.y;
    g = JumpGravity;
    moveSpeed = currentMoveSpeed = JumpSpeed * engine::Random::Range(0.8f, 1.2f);
    gameObject()->SetActive(true);
    jumpOn = true;
    dirX.x = _dir.x;
    xSpeed = SideSpeed * engine::Random::Range(0.8f, 1.2f);
}

void InGameItem::SetRating(std::shared_ptr<engine::Sprite> sprite, std::shared_ptr<RewardInfo> reward) {
    rewardInfo = std::move(reward);
    if (itemSprite) itemSprite->sprite = std::move(sprite);
    // For these two types rewardCount is the index of the tier background, not an amount. The
    // reward must not be null.
    const bool tiered = rewardInfo->rewardType == RewardType::Unit || rewardInfo->rewardType == RewardType::Equipment;
    const SpriteZip& zip = SpriteZip::Instance();
    if (bgSprite)
        bgSprite->sprite =
            tiered ? At(zip.tierBg, rewardInfo->rewardCount) : At(zip.etcImgaes, static_cast<int>(NeutralBackground));
    if (transform()->childCount() > TierChild) transform()->GetChild(TierChild)->gameObject()->SetActive(tiered);
    transform()->SetLocalScale(engine::Vector3::one);
}

void InGameItem::SetMoveGetItem(Player& t) {
    targetPlayer = &t;
    autoGetOn = true;
}

void InGameItem::TargetMove() {
    if (!ColliderOn()) return;
    Player* target = targetPlayer.get();
    if (!autoGetOn || !target || target->die || !target->gameObject()->activeInHierarchy()) {
        targetPlayer.reset();
        autoGetOn = false;
        return;
    }
    const engine::Vector3 position = transform()->position();
    // normalized() is zero for a vector shorter than 1e-5.
    const engine::Vector3 direction = (target->transform()->position() - position).normalized();
    // The pull is faster from further away: at distance 2 with scroll speed 1 it is 2 + 1 + 3 = 6
    // units per second.
    const float speed =
        PlanarDistance(position, target->transform()->position()) + InGameData::Instance().scrollSpeed + DrawSpeed;
    transform()->SetPosition(position + direction * (speed * engine::Time::deltaTime() * MyTime::TimeScale()));
}

void InGameItem::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.CompareTag("Player")) return;
    BattleSound::Play(EffectSoundTypes::InGame, 0, transform()->position());
    ItemManager* manager = itemManager.get();
    // Listed reward types keep this very record, so a later drop must bring a new one instead of
    // changing it.
    if (manager) manager->GetReawrd(rewardInfo);
    // Outside the campaign, money scores its own amount and other rewards a flat 1000.
    if (GameStatic::stageType != StageType::CampaignStage) {
        InGameData::Instance().itemScore += rewardInfo->rewardType == RewardType::Money
                                                ? rewardInfo->rewardCount
                                                : static_cast<int>(ItemScorePerPickup);
    }
    gameObject()->SetActive(false);
    // A collected pickup leaves the field list, so that the pool's next drop of it is listed once.
    if (manager) manager->DeleteItem(*this);
}
