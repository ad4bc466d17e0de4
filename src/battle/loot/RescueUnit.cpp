/*
 * Runs one reusable field object that stands for either a caged unit or an NPC. SetInfo or SetNPC
 * fills it each time it is placed, and both end in the private Show, which sets the matching
 * parts, look, position and rescueType. Update then scrolls it until it leaves the field, while a
 * touch by a squad unit goes through OnTriggerEnter2D to Join or Thank, as rescueType decides. The
 * coin list is filled once, in Start, from the pool that Awake found, and each Thank reads it
 * again.
 */
#include "battle/loot/RescueUnit.h"

#include "battle/core/BattleSound.h"
#include "battle/core/SceneLink.h"
#include "battle/flow/InGameData.h"
#include "battle/loot/InGameItem.h"
#include "battle/loot/ItemPool.h"
#include "battle/squad/Player.h"
#include "common/GameStatic.h"
#include "common/LayerName.h"
#include "common/RewardType.h"
#include "common/SpriteZip.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/TextFormat.h"
#include "engine/core/Transform.h"
#include "ui/SoundSystem.h"

namespace {

constexpr int CageObject = 0;
constexpr int SignObject = 1;
constexpr int VoiceLines = 5;

// Tolerates an unset reference. The member RescueUnit::Show hides this name inside the class, so
// calls from there need the leading ::.
void Show(const engine::Ref<engine::GameObject>& object, bool on) {
    if (object) object->SetActive(on);
}

// An index outside the list gives no picture instead of reading past the end.
std::shared_ptr<engine::Sprite> Look(const std::vector<std::shared_ptr<engine::Sprite>>& pictures, int index) {
    return index >= 0 && index < static_cast<int>(pictures.size()) ? pictures[static_cast<std::size_t>(index)]
                                                                   : nullptr;
}

std::shared_ptr<engine::Sprite> Icon(UnitType type, int index) {
    const SpriteZip& zip = SpriteZip::Instance();
    return Look(type == UnitType::Hero ? zip.unitHeroIcons : zip.unitNormalIcons, index);
}

} // namespace

void RescueUnit::Awake() {
    BaseProp::Awake();
    // References that are already set are kept; only the empty ones are looked up on the image
    // child.
    if (unitImage) {
        if (!unitAnimator) unitAnimator = unitImage->GetComponent<engine::Animator>();
        if (!unitSprite) unitSprite = unitImage->GetComponent<engine::SpriteRenderer>();
    }
    if (!animator) animator = GetComponent<engine::Animator>();
    itemPool = engine::FindObjectOfType<ItemPool>();
    // Five entries with a count of 0, which drop nothing until Start has the pool fill them.
    // Without a pool they stay that way and the NPC gives no coins.
    moneyType.assign(5, GoldInfo(0, 0));
}

void RescueUnit::Start() {
    if (ItemPool* pool = itemPool.get()) pool->SetReward(moneyType, NpcMoney);
}

void RescueUnit::Update() {
    FieldScroll();
    // Switched off, not destroyed, so the object can be filled and shown again.
    if (transform()->position().y < LeavesBelow) gameObject()->SetActive(false);
}

void RescueUnit::SetInfo(engine::Vector3 pt, std::shared_ptr<CommonStatusInfo> _unit,
                         std::shared_ptr<const engine::AnimatorController> runtimeAnimatorController,
                         std::shared_ptr<engine::Sprite> tierMark) {
    // Without a unit the cage shows normal unit 0, and outside the endless mode Join then adds
    // nobody to the squad.
    unit = std::move(_unit);
    unitType = unit ? unit->unitType : UnitType::Normal;
    index = unit ? unit->index : 0;
    Show(true, pt, std::move(runtimeAnimatorController), std::move(tierMark), Icon(unitType, index));
}

void RescueUnit::SetInfo(engine::Vector3 pt, PlayerManager::UnitInfo _unitInfo,
                         std::shared_ptr<const engine::AnimatorController> runtimeAnimatorController,
                         std::shared_ptr<engine::Sprite> tierMark) {
    // The member unit keeps whatever an earlier use left in it; Join picks between unit and
    // unitInfo by the stage type, not by which one was set last.
    unitInfo = _unitInfo;
    unitType = std::get<0>(unitInfo);
    index = std::get<1>(unitInfo);
    Show(true, pt, std::move(runtimeAnimatorController), std::move(tierMark), Icon(unitType, index));
}

void RescueUnit::SetNPC(engine::Vector3 pt, int unitIndex,
                        std::shared_ptr<const engine::AnimatorController> runtimeAnimatorController) {
    // unitType is left as an earlier caged use set it, so Show tests caged before it lights the
    // hero mark.
    index = unitIndex;
    Show(false, pt, std::move(runtimeAnimatorController), nullptr, Look(npcPictures, unitIndex));
}

void RescueUnit::Show(bool caged, engine::Vector3 pt, std::shared_ptr<const engine::AnimatorController> controller,
                      std::shared_ptr<engine::Sprite> tierMark, std::shared_ptr<engine::Sprite> picture) {
    // The cage and the sign are opposites, and both are set on every call because the previous use
    // may have been of the other kind.
    if (lockObjects.size() > CageObject) ::Show(lockObjects[CageObject], caged);
    if (lockObjects.size() > SignObject) ::Show(lockObjects[SignObject], !caged);
    ::Show(helpObject, !caged);
    ::Show(heroMark, caged && unitType == UnitType::Hero);
    if (tierMarkRenderer) {
        tierMarkRenderer->sprite = std::move(tierMark);
        tierMarkRenderer->gameObject()->SetActive(caged);
    }
    // Undoes the switch-off in Thank; without it a reused object could not be touched.
    SetColliderOn(true);
    rescueType = caged ? Caged : Npc;
    // A missing controller leaves the previous one running, whereas a missing picture does clear
    // the sprite.
    if (unitAnimator && controller) unitAnimator->SetRuntimeAnimatorController(std::move(controller));
    if (unitSprite) unitSprite->sprite = std::move(picture);
    transform()->SetPosition(pt);
    gameObject()->SetActive(true);
}

void RescueUnit::OnTriggerEnter2D(engine::Collider2D& other) {
    // Both the layer and the tag must match, so other objects on the player layer are ignored.
    if (other.gameObject()->layer != static_cast<int>(LayerName::Player) || !other.CompareTag("Player")) return;
    if (rescueType == Npc) {
        Thank();
    } else {
        Join();
    }
}

void RescueUnit::Thank() {
    PlayerManager* squad = SceneLink<PlayerManager>::Find();
    // The healer acts only when the squad list has a valid first entry, which is the unit handed
    // to PlayerResurrection.
    if (index == HealerLook && squad && !squad->playUnits.empty() && squad->playUnits.front())
        squad->PlayerResurrection(*squad->playUnits.front());
    DropItem();
    if (lockObjects.size() > SignObject) ::Show(lockObjects[SignObject], false);
    ::Show(helpObject, false);
    InGameData::Instance().itemScore += NpcScore;
    // The NPC stays visible after its thanks, so the collider goes off to keep a second touch from
    // paying again.
    SetColliderOn(false);
    if (unitAnimator) unitAnimator->Play("Thanks");
    BattleSound::Play(EffectSoundTypes::InGame, RescueSound, transform()->position());
}

void RescueUnit::Join() {
    // The place is read from the image child where there is one, so the recruit appears where the
    // caged unit was seen.
    const engine::Vector3 at = unitImage ? unitImage->transform()->position() : transform()->position();
    gameObject()->SetActive(false);
    if (PlayerManager* squad = SceneLink<PlayerManager>::Find()) {
        if (GameStatic::stageType == StageType::Endless) {
            squad->PlayerActive(unitInfo, at, false);
        } else if (unit) {
            squad->PlayerActive(*unit, at);
        }
    }
    if (unitType == UnitType::Hero) {
        const int line = engine::Random::Range(0, VoiceLines);
        SoundSystem::Instance().PlayVoiceSound(engine::Format("kr_hero{0:D2}02{1}", index, line), false);
    }
    BattleSound::Play(EffectSoundTypes::InGame, RescueSound, at);
}

void RescueUnit::DropItem() {
    // Each coin is a separate pickup whose kind and value are both its denomination, so an entry
    // of type 10 and count 3 drops three pickups of value 10. The counts are not used up.
    for (const GoldInfo& coins : moneyType)
        for (int i = 0; i < coins.goldCount; ++i)
            DropItem(static_cast<int>(RewardType::Money), coins.goldType, coins.goldType);
}

void RescueUnit::DropItem(int itemType, int itemKind, int value) {
    // With no pool, or no item from it, this pickup is skipped.
    InGameItem* item = itemPool ? itemPool->Pop_Item(itemType, itemKind, value) : nullptr;
    if (!item) return;
    const float x = engine::Random::Range(-0.7f, 0.7f);
    const float y = engine::Random::Range(0.5f, 1.0f);
    item->SetPosition(transform()->position(), {x, y, 0.0f});
}
