/*
 * Answers the requests about what an account has collected. Units and equipment go straight to
 * Items, with the table argument telling the two apart. Heroes are handled here: the game tables
 * say which heroes exist, while the database has a row only for those that were stored, so reads
 * fill the gap with the defaults of Hero. Reading and writing share one column list, whose order
 * fixes the positions used on both sides.
 */
#include "gameserver/CollectionEndpoints.h"

#include "gameserver/Items.h"
#include "gameserver/Limits.h"

#include <algorithm>
#include <array>
#include <string>

namespace gameserver {

namespace {

// The order is relied on twice: StoredHero reads the slots from result column 4, and SetHero binds
// them from parameter 7, after the account, the hero and the four values before the slots.
constexpr std::string_view HeroColumns = "owned, hero_level, tier, pieces, slot0, slot1, slot2, slot3, slot4, slot5, "
                                         "slot6, slot7, slot8, slot9";

// The defaults describe a hero that has no row: not owned, level 1 and -1 in each slot.
struct Hero {
    bool owned = false;
    int level = 1;
    int tier = 0;
    int pieces = 0;
    std::array<int, CollectionEndpoints::PartySlots> slots = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
};

Hero StoredHero(EndpointContext& context, int index) {
    SqlStatement& read =
        context.db.Prepare("SELECT " + std::string(HeroColumns) + " FROM heroes WHERE account_id = ? AND hero = ?");
    Hero hero;
    if (!read.First(context.account, index)) return hero;
    hero.owned = read.Bool(0);
    hero.level = read.Int(1);
    hero.tier = read.Int(2);
    hero.pieces = read.Int(3);
    for (int i = 0; i < CollectionEndpoints::PartySlots; ++i)
        hero.slots[static_cast<std::size_t>(i)] = read.Int(4 + i);
    return hero;
}

std::string SlotKey(int i) {
    return "slot" + std::to_string(i);
}

// The key serves twice: to read the kind as text from the body and, with that text, in
// Items::Kind.
nlohmann::json MaxIndex(EndpointContext& context, const Items::Table& table, std::string_view key) {
    const std::string text = context.body.Text(key, 8);
    return {{"maxIndex", Items::MaxRow(context, table, Items::Kind(context.body, key, text))}};
}

} // namespace

// Lists every hero of the game tables in table order, stored or not, with one query each.
nlohmann::json CollectionEndpoints::Heroes(EndpointContext& context) {
    nlohmann::json heroes = nlohmann::json::array();
    for (int index : context.services.tables.heroes) {
        const Hero hero = StoredHero(context, index);
        nlohmann::json data = {
            {"heroN", index}, {"isHave", hero.owned}, {"lv", hero.level}, {"rank", hero.tier}, {"hPiece", hero.pieces}};
        for (int i = 0; i < PartySlots; ++i)
            data[SlotKey(i)] = hero.slots[static_cast<std::size_t>(i)];
        heroes.push_back({{"heroData", std::move(data)}});
    }
    return {{"heros", std::move(heroes)}};
}

nlohmann::json CollectionEndpoints::SetHero(EndpointContext& context) {
    const RequestBody data = context.body.Object("heroData");
    const std::vector<std::int32_t>& heroes = context.services.tables.heroes;
    // An empty table gives the upper bound -1, below the lower bound 0, so no number fits.
    const int index = data.Int("heroN", 0, heroes.empty() ? -1 : *std::max_element(heroes.begin(), heroes.end()));
    // The bounds leave gaps open: with heroes 1, 2 and 5 in the table, 4 passes the range and is
    // caught here.
    if (std::find(heroes.begin(), heroes.end(), index) == heroes.end()) data.Refuse("heroN", "names no hero");
    Hero hero;
    // A hero once unlocked stays unlocked.
    hero.owned = data.Bool("isHave") || StoredHero(context, index).owned;
    hero.level = data.Int("lv", 1, Limits::Level);
    hero.tier = data.Int("rank", 0, Limits::HeroTier);
    hero.pieces = data.Int("hPiece", 0, Limits::Pieces);
    for (int i = 0; i < PartySlots; ++i)
        hero.slots[static_cast<std::size_t>(i)] = data.Int(SlotKey(i), -1, Limits::PartyPlace);
    // The first write for a hero inserts its row and later ones replace all its values; only owned
    // takes the earlier row into account, through the merge above.
    SqlStatement& write = context.db.Prepare(
        "INSERT INTO heroes (account_id, hero, " + std::string(HeroColumns) +
        ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT (account_id, hero) DO UPDATE SET owned "
        "= "
        "excluded.owned, hero_level = excluded.hero_level, tier = excluded.tier, pieces = excluded.pieces, slot0 = "
        "excluded.slot0, slot1 = excluded.slot1, slot2 = excluded.slot2, slot3 = excluded.slot3, slot4 = "
        "excluded.slot4, slot5 = excluded.slot5, slot6 = excluded.slot6, slot7 = excluded.slot7, slot8 = "
        "excluded.slot8, slot9 = excluded.slot9");
    write.BindAll(context.account, index, hero.owned, hero.level, hero.tier, hero.pieces);
    // Slot 0 goes to parameter 7 and slot 9 to 16, the last of the statement's question marks.
    for (int i = 0; i < PartySlots; ++i)
        write.Bind(7 + i, hero.slots[static_cast<std::size_t>(i)]);
    write.Run();
    return nlohmann::json::object();
}

nlohmann::json CollectionEndpoints::Units(EndpointContext& context) {
    return Items::List(context, Items::Units);
}
nlohmann::json CollectionEndpoints::SetUnit(EndpointContext& context) {
    return Items::Write(context, Items::Units);
}
nlohmann::json CollectionEndpoints::Equipment(EndpointContext& context) {
    return Items::List(context, Items::Equipment);
}
nlohmann::json CollectionEndpoints::SetEquipment(EndpointContext& context) {
    return Items::Write(context, Items::Equipment);
}
nlohmann::json CollectionEndpoints::MergeUnits(EndpointContext& context) {
    Items::Merge(context, Items::Units);
    return nlohmann::json::object();
}
nlohmann::json CollectionEndpoints::MergeEquipment(EndpointContext& context) {
    Items::Merge(context, Items::Equipment);
    return nlohmann::json::object();
}
nlohmann::json CollectionEndpoints::UnitMaxIndex(EndpointContext& context) {
    return MaxIndex(context, Items::Units, "normalN");
}
nlohmann::json CollectionEndpoints::EquipmentMaxIndex(EndpointContext& context) {
    return MaxIndex(context, Items::Equipment, "equipmentN");
}

} // namespace gameserver
