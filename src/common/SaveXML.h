#pragma once

#include "common/GlobalData.h"
#include "common/SaveLocateType.h"
#include "common/XMLDATANUMBER.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/formats/Result.h"
#include "engine/render/Sprite.h"

#include <pugixml.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TableRow;

// The table loader of the intro scene. At its creation it reads every listed game table into
// DataManager, then the 13 word tables into GlobalData, one per frame; isComplete turns true in the
// 13th frame after the creation.
//
// A table file that breaks the format is reported in the log with the file, the row, the column and
// the rule; the broken row (or entry) is left out and every good row is kept. The load then cannot
// complete: hasError() turns true and isComplete stays false, so the intro shows the error instead of
// waiting.
class SaveXML : public engine::Component {
public:
    static constexpr const char* ResourceFolder = "Data/XML/";

    std::vector<XMLDATANUMBER> XMLData;
    SaveLocateType saveLocateType = SaveLocateType::Resources;
    std::vector<std::shared_ptr<engine::Sprite>> illusts;
    std::vector<std::int32_t> dataCount;
    bool isComplete = false;

    // The loader as the intro scene carries it: every table kind in catalogue order, from the
    // packaged resources.
    SaveXML();
    SaveXML(std::vector<XMLDATANUMBER> tables, SaveLocateType locate);

    // The kinds the shipped game lists (every kind with a file).
    static std::vector<XMLDATANUMBER> ShippedTables();

    bool hasError() const { return !errors.empty(); }
    // Every format error reported so far, in order.
    const std::vector<std::string>& Errors() const { return errors; }

    void Awake() override;

    void Process_R(std::string_view name, int num);
    void Process_S(std::string_view name, int num);
    // Parses one game table; num is the position of its kind in XMLData; source names it in errors.
    void Interpret(std::string_view text, int num, std::string_view source = {});
    void SetNewData(int num, int count);
    engine::Routine LoadXMLDatas();
    // Parses one word table into the word store.
    void InterpretWords(std::string_view text, GlobalData::WORDNAME table, std::string_view source);
    // Creates the 13 empty word tables.
    static void CreateWordTables();

private:
    // The parsed text; the document reads from parseBuffer, so it must go before the next parse.
    engine::Result<std::unique_ptr<pugi::xml_document>> ParseTable(std::string_view text, std::string_view source);
    void ReportError(std::string message);
    void ReadRow(XMLDATANUMBER kind, const TableRow& row, int position);

    void GetStageInfo(const TableRow& row, int position);
    void GetPlayerData(const TableRow& row, int position);
    void GetEnemyData(const TableRow& row, int position);
    void GetSkilleData(const TableRow& row, int position);
    void GetEventInfo(const TableRow& row, int position);
    void GetAchievementQuestData(const TableRow& row, int position);
    void GetBattlePassData(const TableRow& row, int position);
    void GetLevelPassData(const TableRow& row, int position);
    void GetStagePassData(const TableRow& row, int position);
    void GetEventPass1Data(const TableRow& row, int position);
    void GetEventPass2Data(const TableRow& row, int position);
    void GetClearRewardData(const TableRow& row, int position);
    void GetDailyQuestData(const TableRow& row, int position);
    void GetDailyShopData(const TableRow& row, int position);
    void GetEquipmentData(const TableRow& row, int position);
    void GetEventRewardData(const TableRow& row, int position);
    void GetPackageData(const TableRow& row, int position);
    void GetShopPriceData(const TableRow& row, int position);
    void GetTiketData(const TableRow& row, int position);
    void GetDestinyStageData(const TableRow& row, int position);
    void GetIPStageData(const TableRow& row, int position);
    void GetEffectSounds(const TableRow& row, int position);
    void GetTrapData(const TableRow& row, int position);

    std::vector<std::string> errors;
    std::string parseBuffer;
};
