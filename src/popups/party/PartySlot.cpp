/*
 * Draws one unit of the party list, works out the power that orders it and hands the unit to the
 * party screen on a press. The unit must be set through SetPartySlot first; without one, presses
 * and mark updates do nothing.
 */
#include "popups/party/PartySlot.h"

#include "common/GlobalData.h"
#include "common/UserData.h"
#include "engine/core/Mathf.h"
#include "popups/hero/HeroSlot.h"
#include "popups/party/PartyPopup.h"
#include "popups/unit/UnitFace.h"

namespace {

// The power factor of a worn piece; 1 without one.
float WornFactor(const Item* piece) {
    if (!piece) return 1.0f;
    // A piece of tier 2 at level 10 gives 1 + (0.01 + 0.04) x 10 = 1.5.
    return 1.0f + (0.01f + 0.02f * static_cast<float>(piece->tier)) * static_cast<float>(piece->level);
}

} // namespace

void PartySlot::ButtonFuntion(const std::string& btnname, const std::string& tagname) {
    SimpleUI::ButtonFuntion(btnname, tagname);
    auto* party = GlobalData::FindObjectScript<PartyPopup>("PartyPopup");
    if (party && unit) party->SetParty(unit);
}

void PartySlot::SetPartySlot(StageType stageType, std::shared_ptr<CommonStatusInfo> shown) {
    unit = std::move(shown);
    if (!unit) return;
    UnitFace::Draw(*this, stageType, *unit);
    power = MemberPower(*unit);
}

void PartySlot::UpdateSelected(StageType stageType) {
    if (unit) UnitFace::MarkStageParty(*this, stageType, *unit);
}

float PartySlot::MemberPower(const CommonStatusInfo& member) {
    const float level = static_cast<float>(member.level);
    const float tier = static_cast<float>(member.tier);
    if (member.unitType != UnitType::Hero)
        return engine::Mathf::Pow(1.7f, tier) * ((1.0f + 0.05f * level) * 30.0f);
    // A hero of level 10 and tier 2 has 100 x 1.3 x 2.25 = 292.5 before equipment.
    float power = 100.0f * (1.0f + 0.03f * level) * engine::Mathf::Pow(1.5f, tier);
    const PlayerData* row = nullptr;
    // The leading colons are needed because this class has a method named Unit that hides the
    // type. A hero without a table row keeps the power reached so far.
    if (const auto* hero = dynamic_cast<const ::Unit*>(&member)) row = HeroSlot::PlayerRow(*hero);
    if (row) {
        UserData& data = UserData::Instance();
        power *= WornFactor(data.FindWearItem(ItemType::Equipment, row->useAbleAttItemIndex, member.index).get());
        power *= WornFactor(data.FindWearItem(ItemType::Equipment, row->useAbleDefItemIndex, member.index).get());
    }
    return power;
}
