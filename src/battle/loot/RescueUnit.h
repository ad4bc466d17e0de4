#pragma once

#include "battle/loot/BaseProp.h"
#include "battle/loot/GoldInfo.h"
#include "battle/squad/PlayerManager.h"
#include "common/CommonStatusInfo.h"
#include "common/UnitType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

#include <memory>
#include <vector>

class ItemPool;

// A caged unit or an NPC on the field. It scrolls with the field and leaves it below y -16. When a
// squad unit (layer 6, tagged "Player") touches a caged unit, the unit joins the squad; an NPC
// thanks the squad with coins (the healer NPC also revives the first fallen unit) and stays on the
// field.
class RescueUnit : public BaseProp {
public:
    static constexpr int Caged = 1;
    static constexpr int Npc = 2;
    static constexpr int HealerLook = 7;
    static constexpr float LeavesBelow = -16.0f;
    // The NPC's thanks: 100 in coins and 100 points of item score.
    static constexpr int NpcMoney = 100;
    static constexpr int NpcScore = 100;
    static constexpr int RescueSound = 8;

    // The child that shows the unit; unitAnimator is its animator.
    engine::Ref<engine::GameObject> unitImage;
    // 0 the cage, 1 the NPC's sign.
    std::vector<engine::Ref<engine::GameObject>> lockObjects;
    engine::Ref<engine::Animator> unitAnimator;
    engine::Ref<engine::Animator> animator;
    // The owned unit caged here (every stage kind but the endless mode).
    std::shared_ptr<CommonStatusInfo> unit;
    // The unit caged here in the endless mode.
    PlayerManager::UnitInfo unitInfo{UnitType::Normal, 0, 0};
    int rescueType = Caged;
    engine::Ref<ItemPool> itemPool;
    // The NPC's coins, by denomination.
    std::vector<GoldInfo> moneyType;
    engine::Ref<engine::GameObject> heroMark;
    engine::Ref<engine::SpriteRenderer> tierMarkRenderer;
    engine::Ref<engine::GameObject> helpObject;
    UnitType unitType = UnitType::Normal;
    // The unit's or hero's index; the NPC's look.
    int index = 0;
    // The pictures of the unit and of the NPC looks: this engine's clips carry no pictures, so the
    // look's picture is set beside its controller. Set in the scene.
    engine::Ref<engine::SpriteRenderer> unitSprite;
    std::vector<std::shared_ptr<engine::Sprite>> npcPictures;

    void Awake() override;
    // The NPC's 100 in coins split by denomination.
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    // A caged owned unit, or a caged unit of the endless draw.
    void SetInfo(engine::Vector3 pt, std::shared_ptr<CommonStatusInfo> _unit,
                 std::shared_ptr<const engine::AnimatorController> runtimeAnimatorController,
                 std::shared_ptr<engine::Sprite> tierMark);
    void SetInfo(engine::Vector3 pt, PlayerManager::UnitInfo _unitInfo,
                 std::shared_ptr<const engine::AnimatorController> runtimeAnimatorController,
                 std::shared_ptr<engine::Sprite> tierMark);
    void SetNPC(engine::Vector3 pt, int unitIndex,
                std::shared_ptr<const engine::AnimatorController> runtimeAnimatorController);
    // The NPC's coins dropped at its position.
    void DropItem();
    // One pickup dropped at its position.
    void DropItem(int itemType, int itemKind, int value);

    UnitType GetUnitType() const { return unitType; }
    int GetIndex() const { return index; }

private:
    // The parts of a caged unit or an NPC, the look, the place; then shown.
    void Show(bool caged, engine::Vector3 pt, std::shared_ptr<const engine::AnimatorController> controller,
              std::shared_ptr<engine::Sprite> tierMark, std::shared_ptr<engine::Sprite> picture);
    void Thank();
    void Join();
};
