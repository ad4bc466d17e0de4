/*
 * Ranks the squad by DPS and writes rank i into the row and the card with index i, hiding both
 * where the squad has no such rank. Awake has to run before SetUnits, since it connects the unit
 * manager's list; until then players is null and a rebuild hides the slots. The open state lives
 * in GameStatic: ToggleFuntion writes it and Awake reads it back into the toggle and the list
 * object.
 */
#include "battle/hud/InGameUnitPopup.h"

#include "battle/core/StableSort.h"
#include "battle/hud/InGameUnitInfoSlot.h"
#include "battle/squad/Player.h"
#include "battle/unit/UnitManager.h"
#include "common/GameDefine.h"
#include "common/GameStatic.h"
#include "common/SpriteZip.h"
#include "engine/core/TextFormat.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cstdint>

namespace {

// An index outside the list, negative included, gives T{}: a null pointer for sprites and slots.
template <class T> T At(const std::vector<T>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)] : T{};
}

InGameUnitInfoSlot* SlotAt(const std::vector<engine::Ref<InGameUnitInfoSlot>>& list, int index) {
    return At(list, index).get();
}

} // namespace

void InGameUnitPopup::Awake() {
    normalUnitSize = GameDefine::NormalUnitSize;
    players = &UnitManager::Instance().players;
    if (!toggles.empty() && toggles[0]) {
        toggles[0]->SetIsOnWithoutNotify(GameStatic::isOpenUnitSlot);
        // The tick picture follows the toggle's notifications, which this write does not send.
        if (engine::Transform* checkpic = toggles[0]->transform()->Find("Background/Checkmark/checkpic"))
            checkpic->gameObject()->SetActive(GameStatic::isOpenUnitSlot);
    }
    if (!uiObjs.empty() && uiObjs[0]) uiObjs[0]->gameObject()->SetActive(GameStatic::isOpenUnitSlot);
}

void InGameUnitPopup::ToggleFuntion(const std::string& togglename, const std::string& tagname, bool ison) {
    SimpleUI::ToggleFuntion(togglename, tagname, ison);
    if (togglename != "MemberTgls") return;
    GameStatic::isOpenUnitSlot = ison;
    if (!uiObjs.empty() && uiObjs[0]) uiObjs[0]->gameObject()->SetActive(ison);
}

void InGameUnitPopup::SetUnits() {
    squad.clear();
    if (players)
        for (const engine::Ref<Player>& unit : *players)
            if (Player* member = unit.get()) squad.push_back(member);
    // The comparison is strict, so members with equal DPS keep their squad order instead of
    // trading rows between rebuilds.
    StableSortInPlace(squad.begin(), squad.end(), [](const Player* a, const Player* b) { return a->dps > b->dps; });
    const SpriteZip& sprites = SpriteZip::Instance();
    for (int i = 0; i < SlotCount; ++i) {
        InGameUnitInfoSlot* row = SlotAt(slots, i);
        InGameUnitInfoSlot* card = SlotAt(ingameSlots, i);
        if (i >= static_cast<int>(squad.size())) {
            if (row) row->gameObject()->SetActive(false);
            if (card) card->gameObject()->SetActive(false);
            continue;
        }
        const Player& unit = *squad[static_cast<std::size_t>(i)];
        const int n = unit.playerData.playerIndex;
        // Indices below the start index are heroes; normal is negative for them and goes unused.
        const bool hero = n < GameDefine::NormalUnitStartIndex;
        const int normal = n - GameDefine::NormalUnitStartIndex;
        const int tier = unit.myTier;
        // Hero portraits follow the normal ones: with a size of 15, hero 2 reads pics[17]. The
        // cast drops any fraction of the DPS.
        if (row)
            row->SetUnitInfo(At(pics, hero ? n + normalUnitSize : normal), At(bgs, tier),
                             "DPS " + engine::Format("{0}", static_cast<std::int64_t>(unit.dps)));
        if (card) {
            // The tier mark sits 12 places after its background in the same list: tier 3 takes
            // entries 3 and 15.
            card->SetUnitInfo(hero ? At(sprites.unitHeroIcons, n) : At(sprites.unitNormalIcons, normal),
                              At(sprites.tierBg, tier), At(sprites.tierBg, tier + 12),
                              hero ? UnitType::Hero : UnitType::Normal);
            card->SetLv(unit.TotalLevel(), unit.TotalSkillLevel());
        }
    }
}
