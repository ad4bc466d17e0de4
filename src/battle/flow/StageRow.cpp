/*
 * Looks up a stage row by kind and position in the table held by DataManager; Chosen passes Find
 * the current battle's kind and index.
 */
#include "battle/flow/StageRow.h"

#include "common/DataManager.h"
#include "common/GameStatic.h"
#include "common/UserData.h"
#include "engine/core/Debug.h"

#include <string>

int StageRow::ChosenIndex() {
    const UserData& user = UserData::Instance();
    return GameStatic::stageType == StageType::CampaignStage ? user.choiceStage : user.dungeonStage;
}

const StageInfo* StageRow::Chosen() {
    return Find(GameStatic::stageType, ChosenIndex());
}

const StageInfo* StageRow::Find(StageType stageType, int stage) {
    const auto& tables = DataManager::Instance().stageInfos;
    const int kind = static_cast<int>(stageType);
    if (tables) {
        const auto rows = tables->find(kind);
        // The tests run in this order because each relies on the one before; the bounds come
        // before the null check on the entry. The table keeps ownership of the row.
        if (rows != tables->end() && stage >= 0 && stage < static_cast<int>(rows->second.size()) &&
            rows->second[static_cast<std::size_t>(stage)])
            return rows->second[static_cast<std::size_t>(stage)].get();
    }
    engine::Debug::LogError("Stage table: no row " + std::to_string(stage) + " for stage kind " + std::to_string(kind));
    return nullptr;
}
