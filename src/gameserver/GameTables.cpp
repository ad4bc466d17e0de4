/*
 * Loads the game's XML tables and reduces them to the lists and counts the server checks requests
 * against. Load feeds each file to the game's loader, then reads the parsed rows back from the
 * shared DataManager instance and copies what it needs into a GameTables value. TableText is
 * independent of that and returns a table's raw text.
 */
#include "gameserver/GameTables.h"

#include "common/DataManager.h"
#include "common/GameDefine.h"
#include "common/SaveXML.h"
#include "common/XMLDATANUMBER.h"
#include "engine/io/AtomicFile.h"

#include <stdexcept>

namespace gameserver {

namespace {

// The position in this list is the number Interpret receives, from 0 for Stage to 8 for StagePass,
// and the loader is built from the same list, so the two stay in step.
constexpr std::array ServerTables{
    XMLDATANUMBER::Stage,     XMLDATANUMBER::Player,      XMLDATANUMBER::BattlePass,
    XMLDATANUMBER::Equipment, XMLDATANUMBER::EventReward, XMLDATANUMBER::DestinyStage,
    XMLDATANUMBER::IPStage,   XMLDATANUMBER::LevelPass,   XMLDATANUMBER::StagePass,
};

// The whole file in large reads (a table is read at every start of the server).
std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    return engine::AtomicFile::Read(file);
}

// A kind without stages keeps the count 0, and a kind outside 0 to 3 is skipped, as it would index
// past the array.
template <class Map> std::array<int, GameTables::StoryKinds> StageCounts(const Map& stages) {
    std::array<int, GameTables::StoryKinds> counts{};
    for (const auto& [kind, list] : stages)
        if (kind >= 0 && kind < GameTables::StoryKinds)
            counts[static_cast<std::size_t>(kind)] = static_cast<int>(list.size());
    return counts;
}

} // namespace

GameTables GameTables::Load(const std::filesystem::path& folder) {
    SaveXML loader(std::vector<XMLDATANUMBER>(ServerTables.begin(), ServerTables.end()), SaveLocateType::Resources);
    for (std::size_t num = 0; num < ServerTables.size(); ++num) {
        const std::filesystem::path file = folder / (std::string(ToString(ServerTables[num])) + ".xml");
        const std::optional<std::string> text = ReadFile(file);
        if (!text) throw std::runtime_error(file.string() + ": the table file is missing");
        loader.Interpret(*text, static_cast<int>(num), file.string());
    }
    // Checked before the parsed rows are used; when several tables have faults, the first is
    // reported.
    if (loader.hasError()) throw std::runtime_error(loader.Errors().front());

    const DataManager& data = DataManager::Instance();
    GameTables tables;
    // Row 1003 becomes unit 3 and row 5 becomes hero 5; a row between the two ranges, such as 12,
    // goes into neither list.
    for (const auto& [index, row] : *data.playerDatas) {
        if (index >= GameDefine::NormalUnitStartIndex)
            tables.units.push_back(index - GameDefine::NormalUnitStartIndex);
        else if (index < GameDefine::HeroUnitSize)
            tables.heroes.push_back(index);
    }
    for (const auto& row : *data.equipmentInfos)
        tables.equipment.push_back(row->itemIndex);
    tables.battlePassTiers = static_cast<int>(data.battlePassInfos->size());
    tables.levelPassTiers = static_cast<int>(data.levelPassInfos->size());
    tables.chapterPassTiers = static_cast<int>(data.stagePassInfos->size());
    tables.dungeonTrackRows = EventRewardType::RewardCount;
    tables.campaignStages =
        static_cast<int>(data.stageInfos->at(static_cast<std::int32_t>(StageType::CampaignStage)).size());
    tables.ipStages = StageCounts(*data.iPStageInfos);
    tables.destinyStages = StageCounts(*data.destinyStageInfos);
    return tables;
}

// An unknown name and a missing file both give none.
std::optional<std::string> GameTables::TableText(const std::filesystem::path& folder, std::string_view name) {
    for (int kind = 0; kind < static_cast<int>(XMLDATANUMBER::End); ++kind) {
        const std::string_view known = ToString(static_cast<XMLDATANUMBER>(kind));
        if (known == name) return ReadFile(folder / (std::string(known) + ".xml"));
    }
    return std::nullopt;
}

} // namespace gameserver
