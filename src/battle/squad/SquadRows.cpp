/*
 * Looks up the table rows a squad unit needs and returns them together, or nothing if a required
 * one is absent.
 */
#include "battle/squad/SquadRows.h"

#include "common/DataManager.h"
#include "common/GameDefine.h"
#include "engine/core/Debug.h"

#include <string>

namespace {

// A missing table, a missing key and an empty entry all end the same way: logged, with a null
// pointer returned.
template <class Table> auto Row(const Table& table, int key, const char* name) {
    if (table) {
        if (const auto found = table->find(key); found != table->end() && found->second) return found->second;
    }
    engine::Debug::LogError(std::string("Squad: the ") + name + " table has no row " + std::to_string(key));
    return typename Table::value_type::mapped_type{};
}

} // namespace

std::optional<SquadRows> SquadRows::Of(bool hero, int index) {
    const DataManager& data = DataManager::Instance();
    SquadRows rows{hero, index,
                   Row(data.playerDatas, hero ? index : index + GameDefine::NormalUnitStartIndex, "player"),
                   hero ? Row(data.skillData, index, "skill") : nullptr};
    // A normal unit has no skill row by design, so a null skill only fails a hero.
    if (!rows.player || (hero && !rows.skill)) return std::nullopt;
    return rows;
}
