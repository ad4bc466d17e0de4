#include "battle/attack/BuffSystem.h"

#include "battle/squad/Player.h"
#include "battle/unit/UnitManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/TextFormat.h"

#include <string>

namespace {

// One buff: its type, its HUD slot and effect number, its value and count fields, the value at rest,
// the value of a count, and its HUD text.
struct Buff {
    AttackType type;
    int slot;
    int effect;
    float BuffSystem::*value;
    float BuffSystem::*count;
    float rest;
    float (*of)(float count);
    const char* label;
    // The speed buff shortens delays: it shows how much faster (200 - value).
    bool shownAsFaster;
};

// Damage climbs from 100 % towards 300 %, speed falls from 95 towards 70, range grows by 0.3 a point.
constexpr std::array<Buff, BuffSystem::BuffCount> Buffs{{
    {AttackType::SpeedBuff, 0, 1, &BuffSystem::buffSpeed, &BuffSystem::speedNum, 100.0f,
     [](float n) { return 5000.0f / (n + 200.0f) + 70.0f; }, "Speed\n", true},
    {AttackType::RangeBuff, 1, 2, &BuffSystem::buffRange, &BuffSystem::rangeNum, 1.0f,
     [](float n) { return n * 0.1f + (n * 0.2f + 100.0f); }, "Range\n", false},
    {AttackType::DamageBuff, 2, 3, &BuffSystem::buffDamage, &BuffSystem::damageNum, 100.0f,
     [](float n) { return -50000.0f / (n + 250.0f) + 300.0f; }, "Damage\n", false},
}};

const Buff* BuffOf(AttackType type) {
    for (const Buff& buff : Buffs)
        if (buff.type == type) return &buff;
    return nullptr;
}

void ShowIcon(const engine::Ref<engine::Image>& icon, bool on) {
    if (!icon) return;
    if (on) icon->transform()->SetAsFirstSibling();
    icon->gameObject()->SetActive(on);
}

} // namespace

void BuffSystem::BuffValue(AttackType attackType, float d) {
    const Buff* buff = BuffOf(attackType);
    if (!buff) return;
    float& count = this->*buff->count;
    float& value = this->*buff->value;
    count = engine::Mathf::Round(count + d);
    const bool inForce = count > 0.0f;
    if (!inForce) count = 0.0f;
    BuffEffectOn(buff->effect, inForce);
    ShowIcon(buffs[buff->slot], inForce);
    value = inForce ? buff->of(count) : buff->rest;
    if (engine::Text* text = buffTexts[buff->slot].get()) {
        const float shown = buff->shownAsFaster ? 200.0f - value : value;
        text->text = std::string(buff->label) + engine::FormatNumber(shown, "F0") + "%";
    }
}

void BuffSystem::BuffEffectOn(int num, bool on) {
    for (const engine::Ref<Player>& player : UnitManager::Instance().players)
        if (player) player->BuffEffect(num, on);
}

void BuffSystem::SetBuffEffect(Player& player) {
    for (const Buff& buff : Buffs)
        if (this->*buff.count > 0.0f) player.BuffEffect(buff.effect, true);
}
