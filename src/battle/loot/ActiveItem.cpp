/*
 * Places a pickup, waits for the player's touch and then runs the one effect chosen by rescueType
 * on the squad or the run state. SetActiveItem arms it again, so the same object can serve
 * repeatedly.
 */
#include "battle/loot/ActiveItem.h"

#include "battle/core/SceneLink.h"
#include "battle/flow/InGameData.h"
#include "battle/squad/PlayerManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void ActiveItem::SetActiveItem(RescueType _rescueType, engine::Vector3 position,
                               std::shared_ptr<engine::Sprite> itemImage) {
    rescueType = _rescueType;
    isUse = false;
    transform()->SetPosition(position);
    if (spriteRenderer) spriteRenderer->sprite = std::move(itemImage);
    // Shown last, with position, picture and type already set.
    gameObject()->SetActive(true);
}

void ActiveItem::OnTriggerEnter2D(engine::Collider2D& other) {
    if (isUse || !other.CompareTag("Player")) return;
    // Set before the effect runs, so another contact during Fire cannot trigger it twice.
    isUse = true;
    Fire();
    gameObject()->SetActive(false);
}

void ActiveItem::Fire() {
    PlayerManager* squad = SceneLink<PlayerManager>::Find();
    switch (rescueType) {
    case RescueType::Potion:
        if (squad) squad->OpenResurrectionPopup();
        break;
    case RescueType::Horn:
        if (squad) squad->HornAttack();
        break;
    case RescueType::Boom:
        if (squad) squad->BoomAttack(transform()->position());
        // Uses the item's place, so it has to run before the object is moved again.
        break;
    case RescueType::TrasureBox:
        InGameData::Instance().ChoiceCard("-1");
        break;
    default:
        break;
    }
}
