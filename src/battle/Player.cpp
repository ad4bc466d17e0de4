/*
 * Marks the unit as the player's and keeps its synergy and invincibility flags in step with their
 * effect objects.
 */
#include "battle/Player.h"

void Player::Awake() {
    fieldType = FieldType::Player;
}

void Player::SynergyEffect(int synergyType, bool isActive) {
    if (synergyType < 0 || synergyType >= static_cast<int>(synergeState.size())) return;
    const bool changed = synergeState[static_cast<std::size_t>(synergyType)] != isActive;
    synergeState[static_cast<std::size_t>(synergyType)] = isActive;
    // The state is already stored here, so a synergy without an effect object still counts;
    // repeating the same state leaves the effect alone.
    if (!changed || synergyType >= static_cast<int>(synergyEffects.size())) return;
    if (engine::GameObject* effect = synergyEffects[static_cast<std::size_t>(synergyType)].get())
        effect->SetActive(isActive);
}

void Player::SetInvincible(bool isOn) {
    isInvincible = isOn;
    if (invincibleEffect) invincibleEffect->SetActive(isOn);
}
