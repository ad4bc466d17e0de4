/*
 * Fills the game's data stores from XML tables and its word tables from XML texts. Awake reads the
 * listed tables one after another; Interpret makes a table's stores anew and passes its rows
 * through ReadRow to the reader of their kind, which builds a record and puts it into DataManager
 * or GameStatic. A row that breaks is skipped, and its message goes through ReportError into
 * errors. The word tables follow in the coroutine LoadXMLDatas, one a frame. At its end isComplete
 * is set only if no error was reported, so one broken row holds back the whole load.
 */
#include "common/SaveXML.h"

#include "common/DataManager.h"
#include "common/GameStatic.h"
#include "common/RowBlock.h"
#include "common/TableFormatError.h"
#include "common/TableRow.h"
#include "common/TableTextReader.h"
#include "common/WordTableReader.h"
#include "engine/core/Culture.h"
#include "engine/core/Debug.h"
#include "engine/formats/Xml.h"
#include "engine/io/Application.h"
#include "engine/io/Resources.h"
#include "engine/io/TextAsset.h"

#include <any>
#include <array>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <type_traits>

namespace {

// Numbers of fixed keys, which count from 0: a number of 4 makes the keys 0 to 3. Those taken from
// an End enumerator follow their enum when End moves.
constexpr int StageTypeKeys = static_cast<int>(StageType::End);
constexpr int FictionTypeKeys = 4;
constexpr int EventRewardKeys = 2;
constexpr int PackageKeys = 5;
constexpr int EffectSoundKeys = static_cast<int>(EffectSoundTypes::End);

DataManager& Data() {
    return DataManager::Instance();
}

// Indexing the map creates each key with an empty value. A count of NoKeys (-1) never enters the
// loop and gives an empty map.
template <class Map> Map FixedKeys(int count) {
    Map map;
    for (int key = 0; key < count; ++key) map[static_cast<typename Map::key_type>(key)];
    return map;
}

// The entry of a map with fixed keys; a key outside them breaks the row.
template <class Map> typename Map::mapped_type& FixedKey(Map& map, int key, const TableRow& row, const char* column) {
    // The return below dereferences found, so this counts on row.Fail to throw. The range in the
    // message comes from the map's size: with 4 fixed keys it reads 0 to 3.
    auto found = map.find(static_cast<typename Map::key_type>(key));
    if (found == map.end())
        row.Fail(column, "key " + std::to_string(key) + " is outside the fixed keys 0 to " +
                             std::to_string(map.size() - 1));
    return found->second;
}

// emplace leaves an existing entry as it is, so of two rows with the same key the first stays and
// the later one breaks.
template <class Map, class Value> void AddUnique(Map& map, int key, Value value, const TableRow& row, const char* column) {
    if (!map.emplace(key, std::move(value)).second) row.Fail(column, "key " + std::to_string(key) + " is duplicated");
}

constexpr int NoKeys = -1;
// The lines a story chapter usually holds.
constexpr std::size_t ChapterRoom = 8;

// Every store a table fills, with its number of fixed keys (NoKeys for a store that starts empty).
template <class Visit> void VisitStores(XMLDATANUMBER kind, Visit&& visit) {
    // The stores differ in type, so visit must be generic: DataManager's are each a std::optional
    // around a map or a list, effectSoundNames is a bare map. SetAside and PutBack pair the stores
    // by the order of these calls, so a kind must visit its stores in the same order each time.
    // PassPrice has no store, and visit is not called for it.
    DataManager& data = Data();
    switch (kind) {
    case XMLDATANUMBER::Stage: visit(data.stageInfos, StageTypeKeys); break;
    case XMLDATANUMBER::Player: visit(data.playerDatas, NoKeys); break;
    case XMLDATANUMBER::Enemy:
        visit(data.enemyData, NoKeys);
        visit(data.bossIndexs, NoKeys);
        break;
    case XMLDATANUMBER::Skille: visit(data.skillData, NoKeys); break;
    case XMLDATANUMBER::EventInfo: visit(data.eventInfos, StageTypeKeys); break;
    case XMLDATANUMBER::AchievementQuest: visit(data.achievementInfos, NoKeys); break;
    case XMLDATANUMBER::BattlePass: visit(data.battlePassInfos, NoKeys); break;
    case XMLDATANUMBER::ClearReward: visit(data.clearRewardInfos, NoKeys); break;
    case XMLDATANUMBER::DailyQuest: visit(data.dailyQeustInfos, NoKeys); break;
    case XMLDATANUMBER::DailyShop: visit(data.dailyShopInfos, NoKeys); break;
    case XMLDATANUMBER::Equipment: visit(data.equipmentInfos, NoKeys); break;
    case XMLDATANUMBER::EventReward: visit(data.eventRewardTypes, EventRewardKeys); break;
    case XMLDATANUMBER::Package: visit(data.packageInfos, PackageKeys); break;
    case XMLDATANUMBER::ShopPrice: visit(data.shopPriceInfos, NoKeys); break;
    case XMLDATANUMBER::Tiket: visit(data.tiketInfos, NoKeys); break;
    case XMLDATANUMBER::DestinyStage: visit(data.destinyStageInfos, FictionTypeKeys); break;
    case XMLDATANUMBER::IPStage: visit(data.iPStageInfos, FictionTypeKeys); break;
    case XMLDATANUMBER::EffectSoundNames: visit(GameStatic::effectSoundNames, EffectSoundKeys); break;
    case XMLDATANUMBER::LevelPass: visit(data.levelPassInfos, NoKeys); break;
    case XMLDATANUMBER::StagePass: visit(data.stagePassInfos, NoKeys); break;
    case XMLDATANUMBER::Event1Pass: visit(data.eventPass1Infos, NoKeys); break;
    case XMLDATANUMBER::Event2Pass: visit(data.eventPass2Infos, NoKeys); break;
    case XMLDATANUMBER::Trap: visit(data.trapData, NoKeys); break;
    case XMLDATANUMBER::PassPrice:
    case XMLDATANUMBER::End: break;
    }
}

// A store made anew: its fixed keys, each holding nothing, or empty.
template <class Map> void MakeFresh(Map& map, int keys) {
    map = FixedKeys<Map>(keys);
}
template <class Store> void MakeFresh(std::optional<Store>& store, int keys) {
    // Only a store with a key_type, a map, can have fixed keys. The test is made at compile time
    // because FixedKeys does not compile for a list.
    if constexpr (requires { typename Store::key_type; }) {
        if (keys != NoKeys) {
            store = FixedKeys<Store>(keys);
            return;
        }
    }
    store.emplace();
}

// Room for `rows` records, taken at once, in each of a table's stores that is one list (a store keyed
// by a column grows as its rows come, since how they share out is not known ahead).
void ReserveRows(XMLDATANUMBER kind, std::size_t rows) {
    // reserve is called through the optional, so the stores must have been made by MakeFresh
    // before this runs. Stores without a reserve are passed over at compile time.
    VisitStores(kind, [&](auto& store, int) {
        if constexpr (requires { store->reserve(rows); }) store->reserve(rows);
    });
}

// A table's stores moved aside while a text is read into them, to be put back as they were.
std::vector<std::any> SetAside(XMLDATANUMBER kind) {
    // std::any lets stores of different types share one list. A moved-from optional still counts
    // as holding a value, so the stores are not reset by this alone; SetNewData has to follow
    // before rows are read into them.
    std::vector<std::any> kept;
    VisitStores(kind, [&](auto& store, int) { kept.emplace_back(std::move(store)); });
    return kept;
}

void PutBack(XMLDATANUMBER kind, std::vector<std::any>& kept) {
    // The stores are visited in the order SetAside used, so next finds each one's own former
    // content: for Enemy, kept[0] is enemyData and kept[1] is bossIndexs. The cast needs the exact
    // type that was kept. Assigning drops whatever the abandoned pass had put into the store.
    std::size_t next = 0;
    VisitStores(kind, [&](auto& store, int) {
        store = std::move(*std::any_cast<std::remove_reference_t<decltype(store)>>(&kept[next++]));
    });
}

// The columns that player, enemy, skill and trap rows have in common. A column added here becomes
// one that all four tables are read for.
void ReadUnitBase(UnitBaseData& data, const TableRow& row) {
    data.attackDelay = row.Float("AttackDelay");
    data.attackKind = static_cast<AttackKind>(row.Int("AttackKind"));
    data.bulletImageType = row.Int("BulletImageType");
    data.bulletSpeed = row.Float("BulletSpeed");
    data.bulletLength = row.Float("BulletLength");
    data.bulletEffectImageDestroy = row.Int("BulletEffectImageDestroy");
    data.bulletEffectImageDamage = row.Int("BulletEffectImageDamage");
}

// The five pass tables share this layout and differ only in the list they fill. The place in
// rewardInfo tells the rewards apart: 0 is the free one, 1 and 2 are the pass rewards.
void ReadPass(const TableRow& row, DataManager::List<BattlePassInfo>& list) {
    auto info = row.Make<BattlePassInfo>();
    info->reachScore = row.Int("Score");
    info->rewardInfo = {row.Reward("FreeReward"), row.Reward("PassReward1"), row.Reward("PassReward2")};
    list.push_back(std::move(info));
}

// Shared by the destiny and IP stage tables, which have the same columns. The stages lie in file
// order under their fictionType, and fictionIndex is not checked for gaps or repeats.
void ReadFictionStage(const TableRow& row, std::map<std::int32_t, DataManager::List<FictionStageInfo>>& stages) {
    auto info = row.Make<FictionStageInfo>(row.Make<RewardInfo>());
    info->fictionType = row.Int("FictionType");
    info->fictionIndex = row.Int("FictionIndex");
    info->isEvent = row.Int("IsEvent");
    row.IntTuple("UnitsType", info->unitIndexs);
    *info->rewardInfo = row.RewardValue("Reward");
    FixedKey(stages, info->fictionType, row, "FictionType").push_back(std::move(info));
}

// "Reward0", "Reward1", ...: the names of the numbered reward columns.
std::string Numbered(std::string_view prefix, int i) {
    return std::string(prefix) + std::to_string(i);
}

// The text with every backslash-n turned into a line break; `buffer` holds the result when there is one.
std::string_view WithLineBreaks(std::string_view text, std::string& buffer) {
    // The result views either text or buffer, so both must stay alive and unchanged while it is
    // used. A text without the mark is returned as it came, with no copy made.
    std::size_t at = text.find("\\n");
    if (at == std::string_view::npos) return text;
    buffer.assign(text);
    do {
        // Two characters become one, so the search goes on at the next index: with the mark at 1
        // and another right behind it, the second has moved to 2, which is where the next find
        // starts.
        buffer.replace(at, 2, "\n");
    } while ((at = buffer.find("\\n", at + 1)) != std::string::npos);
    return buffer;
}

// Table texts are parsed with each element's text kept in the element itself rather than in a text
// node of its own: the values read the same, the parse makes a third fewer nodes. A text that is
// not XML is parsed again by the engine's loader for its located message.
engine::Result<std::unique_ptr<pugi::xml_document>> ParseTable(std::string_view text, std::string_view source) {
    // load_buffer works on its own copy of the text, so the document does not depend on the
    // caller's buffer.
    auto document = std::make_unique<pugi::xml_document>();
    if (document->load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_embed_pcdata))
        return engine::Result<std::unique_ptr<pugi::xml_document>>::Success(std::move(document));
    return engine::Xml::LoadString(text, source);
}

using Reader = void (SaveXML::*)(const TableRow&, int);

} // namespace

SaveXML::SaveXML() : SaveXML(ShippedTables(), SaveLocateType::Resources) {}

SaveXML::SaveXML(std::vector<XMLDATANUMBER> tables, SaveLocateType locate)
    : XMLData(std::move(tables)), saveLocateType(locate) {}

// Counts on the kinds running from 0 to just below End without gaps. A kind added before End is
// loaded by default, so it also needs its case in VisitStores and its entry in ReadRow's Readers.
std::vector<XMLDATANUMBER> SaveXML::ShippedTables() {
    std::vector<XMLDATANUMBER> tables;
    for (int kind = 0; kind < static_cast<int>(XMLDATANUMBER::End); ++kind)
        tables.push_back(static_cast<XMLDATANUMBER>(kind));
    return tables;
}

void SaveXML::Awake() {
    // Set before the first row is read, so that whatever follows the current culture when reading
    // numbers does not depend on the device's language.
    engine::Culture::SetCurrent(engine::Culture::Invariant());
    dataCount.assign(XMLData.size(), 0);
    // num is the place in the list of tables, not the kind; Interpret and SetNewData look the kind
    // up from it. With SaveLocateType::None neither branch runs, so the tables are left as they
    // are and only the words are loaded.
    for (std::size_t num = 0; num < XMLData.size(); ++num) {
        std::string_view name = ToString(XMLData[num]);
        if (saveLocateType == SaveLocateType::Streaming) Process_S(name, static_cast<int>(num));
        if (saveLocateType == SaveLocateType::Resources) Process_R(name, static_cast<int>(num));
    }
    // Done before the coroutine starts, so code that asks for words during the frames of loading
    // finds an entry for each table, though it may still be empty.
    CreateWordTables();
    StartCoroutine(LoadXMLDatas());
}

// The message is kept as well as logged because LoadXMLDatas decides by the kept ones whether the
// load is complete. Logging comes first, since the next statement moves the text away.
void SaveXML::ReportError(std::string message) {
    engine::Debug::LogError("Game data: " + message);
    errors.push_back(std::move(message));
}

void SaveXML::Process_R(std::string_view name, int num) {
    std::string path = ResourceFolder + std::string(name);
    auto asset = engine::Resources::Load<engine::TextAsset>(path);
    // Interpret is not reached for a missing table, so its stores keep what they held before. The
    // resource is looked up without its extension; ".xml" is added for the messages only.
    if (!asset) {
        ReportError(path + ".xml: the table file is missing");
        return;
    }
    Interpret(asset->text, num, path + ".xml");
}

void SaveXML::Process_S(std::string_view name, int num) {
    std::string url = "jar:file://" + engine::Application::dataPath() + "!/assets/" + std::string(name) + ".xml";
    std::optional<std::filesystem::path> file = engine::Application::LocalFileForUrl(url);
    std::ifstream in;
    // Binary mode keeps the bytes as they are in the file, with no conversion of line ends.
    if (file) in.open(*file, std::ios::binary);
    if (!in) {
        ReportError(url + ": the table file is missing");
        return;
    }
    // The extra parentheses around the first iterator keep this from being parsed as the
    // declaration of a function.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Interpret(text, num, url);
}

void SaveXML::Interpret(std::string_view text, int num, std::string_view source) {
    XMLDATANUMBER kind = XMLData[static_cast<std::size_t>(num)];
    std::string name(ToString(kind));
    // Names the origin in messages; a caller that gives no source gets the table's name there.
    std::string where = source.empty() ? name : std::string(source);
    // The root element must bear the table's name with "DB" added, and each row is a child element
    // bearing the name itself.
    const std::string rootName = name + "DB";
    TableRow::Places places;
    places.reserve(TableRow::ColumnRoom);
    int position = 0;
    // The table's records are made in one block; each row keeps it alive for as long as it is held.
    RowBlock::Hold block;
    // Reads the next row into the table's stores; a broken row is handed to `report` and skipped.
    const auto readRow = [&](std::span<const TableRow::Cell> cells, int strays, const auto& report) {
        TableRow row(cells, strays, where, position, places, &*block);
        try {
            ReadRow(kind, row, position);
        } catch (const TableFormatError& e) {
            report(std::string(e.what()));
        }
        // Broken rows are counted too, so a position is the row's place in the file: if row 3
        // breaks, the next one is still 4. Trap rows are stored under this number.
        ++position;
    };
    // A plain text is read in one pass, each row into the stores as soon as it is read, while its
    // cells are at hand. Until the text has proved plain to its end, the stores' former contents
    // are kept aside and the broken rows' messages held back: a text the pass leaves to the XML
    // parser (which also names what is wrong with a broken one) is read as if the pass had not been.
    {
        std::vector<std::any> former = SetAside(kind);
        std::vector<std::string> held;
        // The number of rows is not known yet, so no room is taken here; it is taken when the
        // second row has been read.
        SetNewData(num, 0);
        TableTextReader plain(text, rootName, name);
        // Where the first row ends: the second row's length tells the room the lists take, for as
        // many rows as the text holds of that length.
        std::size_t firstRowEnd = 0;
        if (plain.Read([&](std::span<const TableRow::Cell> cells) {
                if (position == 0) firstRowEnd = plain.BytesRead();
                // The first row's length cannot be measured this way, as the bytes read by then
                // include what stands before it. If the first row ends at byte 120 and the second
                // at 220 in a text of 10000 bytes, the room is 10000 / 100 + 1 = 101 records. It
                // is an estimate only: a list that needs more grows as usual.
                if (position == 1) ReserveRows(kind, text.size() / (plain.BytesRead() - firstRowEnd) + 1);
                readRow(cells, 0, [&](std::string message) { held.push_back(std::move(message)); });
            })) {
            // Reached only when the whole text was read, so no message is reported twice, once by
            // each way of reading. Returning here drops the former contents.
            for (std::string& message : held)
                ReportError(std::move(message));
            return;
        }
        // Everything the abandoned pass left is undone: stores, column places, row count and
        // block. The held messages go with this scope. The new Hold is swapped in and the old
        // block let go, to be freed once none of its records is alive; readRow refers to block
        // itself and so uses the new one from here on.
        PutBack(kind, former);
        places.clear();
        position = 0;
        block = RowBlock::Hold();
    }
    auto document = ParseTable(text, where);
    // The stores hold their former contents again at this point, so a text that is not XML reports
    // an error and leaves the table as it was.
    if (!document) {
        ReportError(document.Error());
        return;
    }
    pugi::xml_node root = document.Value()->document_element();
    // The cells of all rows lie in one list, and a Span marks a row's part by index: with 5 cells
    // a row, the second starts at 5. Pointers would not do, since the list may move in memory
    // while it grows.
    std::vector<TableRow::Cell> cells;
    std::vector<TableRow::Span> rows;
    if (rootName == root.name()) {
        for (pugi::xml_node row : root.children(name.c_str()))
            rows.push_back(TableRow::Collect(row, cells));
    } else {
        // This is a warning and not an error, so it does not stop the load from completing. The
        // stores are still made anew below, so the table ends up empty and its former contents are
        // gone.
        engine::Debug::LogWarning("Game data: " + where + ": the root element is \"" + root.name() + "\", not \"" +
                                  rootName + "\"; the table has no rows");
    }
    // Called after the rows are collected, so their exact number is known, and before the first is
    // read, since the readers need the stores to exist.
    SetNewData(num, static_cast<int>(rows.size()));
    // The parts are cut out only now that cells no longer grows, so they stay valid through the
    // loop.
    for (const TableRow::Span& span : rows)
        readRow(std::span<const TableRow::Cell>(cells).subspan(span.first, span.count), static_cast<int>(span.strays),
                [&](std::string message) { ReportError(std::move(message)); });
}

void SaveXML::SetNewData(int num, int count) {
    // The stores must be made before room is reserved in them. Making them anew also clears what
    // an earlier load left, so that a table read twice does not meet its own keys as duplicates.
    const XMLDATANUMBER kind = XMLData[static_cast<std::size_t>(num)];
    VisitStores(kind, [](auto& store, int keys) { MakeFresh(store, keys); });
    // The count only sizes the room the lists take; what they hold comes from the rows read.
    if (count > 0) ReserveRows(kind, static_cast<std::size_t>(count));
}

void SaveXML::ReadRow(XMLDATANUMBER kind, const TableRow& row, int position) {
    // Indexed by the number of the kind, so the entries must stand in the order of XMLDATANUMBER;
    // one out of place would read a table with another's columns. The nullptr marks a kind whose
    // rows are passed over without being read.
    static constexpr std::array<Reader, static_cast<std::size_t>(XMLDATANUMBER::End)> Readers{
        &SaveXML::GetStageInfo,       &SaveXML::GetPlayerData,       &SaveXML::GetEnemyData,
        &SaveXML::GetSkilleData,      &SaveXML::GetEventInfo,        &SaveXML::GetAchievementQuestData,
        &SaveXML::GetBattlePassData,  &SaveXML::GetClearRewardData,  &SaveXML::GetDailyQuestData,
        &SaveXML::GetDailyShopData,   &SaveXML::GetEquipmentData,    &SaveXML::GetEventRewardData,
        &SaveXML::GetPackageData,     &SaveXML::GetShopPriceData,    &SaveXML::GetTiketData,
        &SaveXML::GetDestinyStageData, &SaveXML::GetIPStageData,     &SaveXML::GetEffectSounds,
        &SaveXML::GetLevelPassData,   &SaveXML::GetStagePassData,    &SaveXML::GetEventPass1Data,
        &SaveXML::GetEventPass2Data,  nullptr,                       &SaveXML::GetTrapData,
    };
    Reader reader = Readers[static_cast<std::size_t>(kind)];
    if (reader) (this->*reader)(row, position);
}

// The record, its monster list and its reward are all made in the table's block. Like the other
// readers, it stores the record only after its columns have been read, so a row that breaks
// halfway leaves no half-filled record behind.
void SaveXML::GetStageInfo(const TableRow& row, int) {
    auto monsters = row.Make<std::vector<std::int32_t>>(row.IntList("Monsters"));
    auto info = row.Make<StageInfo>(std::move(monsters), row.Make<RewardInfo>());
    info->stageType = static_cast<StageType>(row.Int("StageType"));
    info->stageIndex = row.Int("StageIndex");
    info->mapIndex = row.Int("MapIndex");
    info->mapWeatherIndex = row.Int("MapWeatherIndex");
    info->startRatio = row.Float("StartRatio");
    info->ratioKillAddValue = row.Float("RatioKillAddValue");
    info->startCreateSpeedTime = row.Float("StartCreateSpeedTime");
    info->warningTime = row.Float("WarningTime");
    info->ratioTimeAddValue = row.Float("RatioTimeAddValue");
    info->bossRatio = row.Float("BossRatio");
    info->bossIndex = row.Int("BossIndex");
    info->clearType = row.Int("ClearType");
    *info->firstClearRewardInfo = row.RewardValue("FirstClearReward");
    // This also checks the cast above: a StageType that is not one of the map's keys breaks the
    // row here.
    FixedKey(*Data().stageInfos, static_cast<int>(info->stageType), row, "StageType").push_back(std::move(info));
}

void SaveXML::GetPlayerData(const TableRow& row, int) {
    auto data = row.Make<PlayerData>();
    data->playerIndex = row.Int("PlayerIndex");
    ReadUnitBase(*data, row);
    data->attackDamage = row.Float("AttackDamage");
    data->knockBack = row.Float("KnockBack");
    data->attackType = row.Int("Attack");
    const engine::Vector2 position = row.Pair("AttackPosition");
    // The column gives x and y only; the depth is fixed at 0.
    data->attackPosition = engine::Vector3(position.x, position.y, 0.0f);
    *data->skilles = row.IntList("Skille");
    data->useAbleAttItemIndex = row.Int("AttItemIndex");
    data->useAbleDefItemIndex = row.Int("DefItemIndex");
    data->shieldType = static_cast<ShieldType>(row.Int("ShieldType"));
    // The key is copied out first because function arguments have no fixed order of evaluation:
    // data could already be moved from when the key is read from it. The skill, enemy and trap
    // readers avoid the same trap by passing a key of their own.
    const std::int32_t index = data->playerIndex;
    AddUnique(*Data().playerDatas, index, std::move(data), row, "PlayerIndex");
}

void SaveXML::GetEnemyData(const TableRow& row, int) {
    // The enemy's four lists are made empty in the table's block and filled through their pointers
    // further down: first the attack types as integers, then three lists of floats.
    auto data = row.Make<EnemyData>(row.Make<std::vector<std::int32_t>>(), row.Make<std::vector<float>>(),
                                    row.Make<std::vector<float>>(), row.Make<std::vector<float>>());
    data->enemyIndex = row.Int("EnemyIndex");
    data->enemyType = static_cast<EnemyType>(row.Int("EnemyType"));
    data->bossCheck = row.Bool("BossCheck");
    data->hp = row.Float("Hp");
    data->ratio = row.Int("Ratio");
    data->flyUse = row.Bool("Flyuse");
    data->moveType = static_cast<MoveType>(row.Int("MoveType"));
    data->sideSpeed = row.Float("SideSpeed");
    data->sideRange = row.Float("SideRange");
    data->forwardSpeed = row.Float("ForwardSpeed");
    ReadUnitBase(*data, row);
    *data->attackType = row.IntList("Attack");
    *data->attackPercentage = row.FloatList("AttackPercentage");
    *data->attackFrame = row.FloatList("AttackFrame");
    *data->frameTime = row.FloatList("FrameTime");
    data->shieldType = static_cast<ShieldType>(row.Int("ShieldType"));
    data->reward = row.Int("Reward");
    data->item = row.Int("Item");
    data->colSize = row.Int("ColSize");
    // Both values are needed after data has been moved into the store.
    const std::int32_t index = data->enemyIndex;
    const bool boss = data->bossCheck;
    AddUnique(*Data().enemyData, index, std::move(data), row, "EnemyIndex");
    // Comes after AddUnique, so a row with a duplicated EnemyIndex breaks before it and cannot
    // list its boss a second time.
    if (boss) Data().bossIndexs->push_back(index);
}

void SaveXML::GetSkilleData(const TableRow& row, int) {
    auto data = row.Make<SkillData>();
    data->skilleIndex = row.Int("SkilleIndex");
    ReadUnitBase(*data, row);
    data->bulletCount = row.Int("BulletCount");
    data->attackDamage = row.Float("AttackDamage");
    data->knockBack = row.Float("KnockBack");
    data->attackType = row.Int("Attack");
    const std::int32_t index = data->skilleIndex;
    AddUnique(*Data().skillData, index, std::move(data), row, "SkilleIndex");
}

void SaveXML::GetTrapData(const TableRow& row, int position) {
    auto data = row.Make<TrapData>();
    data->trapindex = row.Int("TrapIndex");
    data->summontype = row.Int("SummonType");
    ReadUnitBase(*data, row);
    data->attack = row.Int("Attack");
    // Traps are keyed by their row's position and not by trapindex, so two rows with the same
    // TrapIndex are both kept. Moving a row in the table changes the key of its trap and of those
    // around it.
    AddUnique(*Data().trapData, position, std::move(data), row, "TrapIndex");
}

void SaveXML::GetEventInfo(const TableRow& row, int) {
    // The order of the names is the order of the languages in EventInfo::Texts: the loop below
    // pairs them by index.
    static constexpr std::array<std::string_view, EventInfo::TextCount> TextColumns{
        "Contentkr", "Contentjp", "Contenten", "Contentcn", "Contenttc", "Contentid"};
    std::int32_t stage = row.Int("StageIndex");
    std::int32_t chapter = row.Int("EventChaterIndex");
    std::int32_t sub = row.Int("EventSubIndex");
    std::int32_t background = row.Int("BgIndex");
    std::int32_t speaker = row.Int("UnitIndex");
    std::int32_t skin = row.Int("UnitSkinIndex");
    std::int32_t look = row.Int("LookIndex");
    EventInfo::Texts texts;
    for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = row.Text(TextColumns[i]);
    // The character array is sized by TextSize for the texts of this line together, so a line
    // takes one piece of text memory from the block and not one for each language.
    auto line = row.Make<EventInfo>(stage, chapter, sub, background, speaker, skin, look, texts,
                                    row.Make<char[]>(EventInfo::TextSize(texts)));
    auto& chapters = FixedKey(*Data().eventInfos, stage, row, "StageIndex");
    auto open = chapters.end();
    if (sub == 0) {
        const auto [opened, isNew] = chapters.emplace(chapter, DataManager::List<EventInfo>{});
        if (!isNew) row.Fail("EventSubIndex", "chapter " + std::to_string(chapter) + " is opened twice");
        // Room for the lines of a chapter of the usual length, taken at once.
        opened->second.reserve(ChapterRoom);
        open = opened;
    } else {
        open = chapters.find(chapter);
    }
    if (open == chapters.end())
        row.Fail("EventChaterIndex", "chapter " + std::to_string(chapter) + " has no line 0 before this line");
    open->second.push_back(std::move(line));
}

void SaveXML::GetDestinyStageData(const TableRow& row, int) {
    ReadFictionStage(row, *Data().destinyStageInfos);
}

void SaveXML::GetIPStageData(const TableRow& row, int) {
    ReadFictionStage(row, *Data().iPStageInfos);
}

void SaveXML::GetEffectSounds(const TableRow& row, int) {
    int type = row.Int("EffectSoundType");
    // The store keeps its own copy of the name, as the row's text is only a view. A type may have
    // several rows; their names gather in one list in file order.
    std::string name(row.Text("SoundName"));
    FixedKey(GameStatic::effectSoundNames, type, row, "EffectSoundType").push_back(std::move(name));
}

void SaveXML::GetAchievementQuestData(const TableRow& row, int) {
    auto info = row.Make<AchievementInfo>();
    info->achivementIndex = row.Int("AchieveIndex");
    info->rewardVel = row.Int("AchieveReward0");
    info->rewardGold = row.Int("AchieveReward1");
    // Kept in file order; the index is not checked against the place in the list or for repeats.
    Data().achievementInfos->push_back(std::move(info));
}

// This and the four pass readers that follow differ only in the list they hand to ReadPass.
void SaveXML::GetBattlePassData(const TableRow& row, int) {
    ReadPass(row, *Data().battlePassInfos);
}

void SaveXML::GetLevelPassData(const TableRow& row, int) {
    ReadPass(row, *Data().levelPassInfos);
}

void SaveXML::GetStagePassData(const TableRow& row, int) {
    ReadPass(row, *Data().stagePassInfos);
}

void SaveXML::GetEventPass1Data(const TableRow& row, int) {
    ReadPass(row, *Data().eventPass1Infos);
}

void SaveXML::GetEventPass2Data(const TableRow& row, int) {
    ReadPass(row, *Data().eventPass2Infos);
}

void SaveXML::GetClearRewardData(const TableRow& row, int) {
    auto info = row.Make<ClearRewardInfo>();
    info->clearRewardType = static_cast<ClearRewardType>(row.Int("ClearRewardType"));
    // One child element is the type column; the rest are taken as Reward0, Reward1 and so on. The
    // number of elements thus sets the number of rewards, and any other column added to the row
    // would be counted as one.
    int count = row.ElementChildCount() - 1;
    std::size_t sets = 0;
    for (int i = 0; i < count; ++i) {
        std::string column = Numbered("Reward", i);
        const std::vector<std::string_view>& values = row.RewardValues(column, 3 + sets);
        // The first reward decides how many percentages every later one must have. If Reward0 has
        // the five values 4, 2, 1, 50, 30, then sets is 2 and five values are asked of Reward1
        // onwards. The percentages are stored by set first and reward second:
        // clearRewardPercentage[0][0] is 50 and [1][0] is 30.
        if (i == 0) {
            sets = values.size() - 3;
            info->clearRewardPercentage.assign(sets, std::vector<float>(static_cast<std::size_t>(count), 0.0f));
        }
        info->rewardInfos.push_back(row.MakeReward(column, values));
        for (std::size_t j = 0; j < sets; ++j)
            info->clearRewardPercentage[j][static_cast<std::size_t>(i)] = row.FloatPiece(column, values[3 + j]);
    }
    Data().clearRewardInfos->push_back(std::move(info));
}

void SaveXML::GetDailyQuestData(const TableRow& row, int) {
    auto info = row.Make<DailyQeustInfo>(row.Make<RewardInfo>());
    info->dailyQuestIndex = row.Int("DailyQuestIndex");
    info->passAddScore = row.Int("PassAddScore");
    *info->rewardInfo = row.RewardValue("DailyQuestReward");
    Data().dailyQeustInfos->push_back(std::move(info));
}

void SaveXML::GetDailyShopData(const TableRow& row, int) {
    auto info = row.Make<DailyShopInfo>();
    info->dailyShopType = row.Int("DailyShopType");
    // All child elements but the type column are numbered rewards. Each has four values, the
    // reward's three and then its price, so rewardPrice[i] belongs to rewardInfos[i].
    int count = row.ElementChildCount() - 1;
    for (int i = 0; i < count; ++i) {
        std::string column = Numbered("DailyShopReward", i);
        const std::vector<std::string_view>& values = row.RewardValues(column, 4);
        info->rewardInfos.push_back(row.MakeReward(column, values));
        info->rewardPrice.push_back(row.IntPiece(column, values[3]));
    }
    Data().dailyShopInfos->push_back(std::move(info));
}

void SaveXML::GetEquipmentData(const TableRow& row, int) {
    Data().equipmentInfos->push_back(row.Make<EquipmentInfo>(
        row.Int("EquipmentIndex"), row.Int("EquipmentType"), row.Int("EquipmentOwnerIndex")));
}

void SaveXML::GetEventRewardData(const TableRow& row, int) {
    auto info = row.Make<EventRewardType>();
    info->eventRewardType = row.Int("EventRewardType");
    info->EventRewardIndex = row.Int("EventRewardIndex");
    // The number of rewards is fixed here, unlike in the shop and ticket tables, so a row must
    // have all of them. The fourth value is the score that goes with the reward of the same index.
    for (int i = 0; i < EventRewardType::RewardCount; ++i) {
        std::string column = Numbered("Reward", i);
        const std::vector<std::string_view>& values = row.RewardValues(column, 4);
        info->rewardInfos[static_cast<std::size_t>(i)] = row.MakeReward(column, values);
        info->score[static_cast<std::size_t>(i)] = row.IntPiece(column, values[3]);
    }
    FixedKey(*Data().eventRewardTypes, info->eventRewardType, row, "EventRewardType").push_back(std::move(info));
}

void SaveXML::GetPackageData(const TableRow& row, int) {
    std::int32_t type = row.Int("PackageType");
    std::int32_t index = row.Int("PackageIndex");
    std::int32_t price = row.Int("PriceCash");
    std::int32_t count = row.Int("RewardCount");
    // The count comes from a column and not from the number of elements: 0 gives a package without
    // rewards, and reward columns beyond the count are not read.
    if (count < 0) row.Fail("RewardCount", "a count of rewards cannot be negative");
    std::vector<std::shared_ptr<RewardInfo>> rewards;
    for (int i = 0; i < count; ++i) rewards.push_back(row.Reward(Numbered("Reward", i)));
    auto info = row.Make<PackageInfo>(type, index, price, std::move(rewards));
    FixedKey(*Data().packageInfos, type, row, "PackageType").push_back(std::move(info));
}

void SaveXML::GetShopPriceData(const TableRow& row, int) {
    std::int32_t category = row.Int("CategoryIndex");
    std::shared_ptr<RewardInfo> reward = row.Reward("CategoryReward");
    std::array<std::int32_t, 3> price{};
    // The column holds three prices in one text; they are passed on to ShopPriceInfo in the order
    // written.
    row.IntTuple("CategoryPrice", price);
    Data().shopPriceInfos->push_back(
        row.Make<ShopPriceInfo>(category, price[0], price[1], price[2], std::move(reward)));
}

void SaveXML::GetTiketData(const TableRow& row, int) {
    std::int32_t type = row.Int("Type");
    // As in the daily shop, all elements but the type column are rewards. The fourth value is the
    // weight, kept as written and not scaled to a sum, and weights[i] belongs to rewards[i].
    int count = row.ElementChildCount() - 1;
    std::vector<float> weights;
    std::vector<std::shared_ptr<RewardInfo>> rewards;
    for (int i = 0; i < count; ++i) {
        std::string column = Numbered("Reward", i);
        const std::vector<std::string_view>& values = row.RewardValues(column, 4);
        rewards.push_back(row.MakeReward(column, values));
        weights.push_back(row.FloatPiece(column, values[3]));
    }
    Data().tiketInfos->push_back(row.Make<TiketInfo>(type, std::move(weights), std::move(rewards)));
}

void SaveXML::CreateWordTables() {
    auto& store = GlobalData::Instance().languageWords;
    // Assigning a new table also drops the words of an earlier load, whose keys would otherwise be
    // met again as duplicates.
    for (int table = 0; table < GlobalData::WordTableCount; ++table)
        store[static_cast<GlobalData::WORDNAME>(table)] = WordTable{};
}

// Each pass reads one word table and then waits a frame, so the reading is spread out instead of
// halting the game once for all of it. The pass after the last table reads nothing and settles the
// result: with 3 tables, counters 0 to 2 read and counter 3 ends the routine.
engine::Routine SaveXML::LoadXMLDatas() {
    for (int counter = 0;; ++counter) {
        if (counter >= GlobalData::WordTableCount) {
            // The errors include those of the data tables read in Awake. The routine ends either
            // way, so code waiting for isComplete alone would go on waiting after an error.
            if (hasError()) {
                engine::Debug::LogError("Game data: the load cannot complete: " + std::to_string(errors.size()) +
                                        " error(s) in the table files; the first: " + errors.front());
            } else {
                isComplete = true;
            }
            co_return;
        }
        std::string path = ResourceFolder + std::string(GlobalData::WordTableNames[static_cast<std::size_t>(counter)]);
        auto asset = engine::Resources::Load<engine::TextAsset>(path);
        if (asset) {
            InterpretWords(asset->text, static_cast<GlobalData::WORDNAME>(counter), path + ".xml");
        } else {
            ReportError(path + ".xml: the word table file is missing");
        }
        co_await engine::NextFrame{};
    }
}

void SaveXML::InterpretWords(std::string_view text, GlobalData::WORDNAME table, std::string_view source) {
    WordTable& words = GlobalData::Instance().languageWords[table];
    // A plain text is read in one pass and its words stay in its decoded copy; any other goes
    // through the XML parser, which also names what is wrong with a broken one.
    if (WordTableReader plain(text); plain.Read()) {
        const std::vector<WordTableReader::Entry>& entries = plain.entries();
        // The entries are views into the reader's decoded text. The word table takes that text
        // over, so the views stay good after plain is gone at the end of this block.
        words.Hold(plain.TakeText(), plain.textSize());
        words.Reserve(words.size() + entries.size());
        for (std::size_t position = 0; position < entries.size(); ++position) {
            const WordTableReader::Entry& entry = entries[position];
            // There is no TableRow in this way of reading, so the message is built directly, with
            // the entry's index as its position. The loop goes on, and the other words are still
            // added.
            if (!words.Add(entry.key, entry.words))
                ReportError(TableRow::Message(source, static_cast<int>(position), "WordKey",
                                              "the key \"" + std::string(entry.key) + "\" is duplicated"));
        }
        return;
    }
    auto document = ParseTable(text, source);
    if (!document) {
        ReportError(document.Error());
        return;
    }
    // Room for the texts that hold a backslash-n, reused by every entry.
    std::string keyBuffer;
    // One buffer for each language, because the views in list are all in use together when the
    // entry is added; a shared buffer would leave them showing the last text written.
    std::array<std::string, GlobalData::LanguageCount> wordBuffers;
    std::vector<TableRow::Cell> cells;
    TableRow::Places places;
    int position = 0;
    // Every "entry" element, wherever it stands, in document order.
    static const pugi::xpath_query Entries("//entry");
    pugi::xpath_node_set entries = Entries.evaluate_node_set(*document.Value());
    // A node set from a query has no promised order. Sorting restores document order, on which the
    // positions in messages depend, and also which of two equal keys counts as the duplicate.
    entries.sort();
    for (const pugi::xpath_node& found : entries) {
        // Entries are handled one at a time, so the list is emptied and its memory used again;
        // cells then holds this entry's cells alone and can be passed whole.
        cells.clear();
        const TableRow::Span span = TableRow::Collect(found.node(), cells);
        TableRow entry(cells, static_cast<int>(span.strays), source, position++, places);
        try {
            std::string_view key = entry.Text("WordKey");
            WordTable::Words list;
            for (std::size_t language = 0; language < list.size(); ++language)
                list[language] =
                    WithLineBreaks(entry.Text(GlobalData::LanguageNames[language]), wordBuffers[language]);
            // The key is compared in its final form, with line breaks in place, while the message
            // shows it as written in the file.
            if (!words.Add(WithLineBreaks(key, keyBuffer), list))
                entry.Fail("WordKey", "the key \"" + std::string(key) + "\" is duplicated");
        } catch (const TableFormatError& e) {
            ReportError(e.what());
        }
    }
}
