/*
 * Keeps the monsters' states in the player's data in step with their device save. Access to the
 * array goes through States, which runs Load first. MarkMet and Claim change memory only, so a
 * caller that wants to keep the change has to call Save afterwards.
 */
#include "popups/collection/MonsterCollection.h"

#include "common/BaseSave.h"
#include "common/UserData.h"
#include "engine/core/Debug.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

MonsterCollection::Entries& MonsterCollection::States() {
    Load();
    return UserData::Instance().collectionList;
}

void MonsterCollection::Load() {
    UserData& data = UserData::Instance();
    if (loadedFor == &data) return;
    // Set before the save is read, because the Save at the end comes back through States into
    // Load; with the pointer already set, that inner call returns at once instead of recursing.
    loadedFor = &data;
    if (!BaseSave::FileExist(SaveKey)) return;

    const auto stored = BaseSave::LoadBinary<std::vector<std::int32_t>>(SaveKey);
    Entries& states = data.collectionList;
    // Gives NotMet both to entries past the end of a short save and to those the loop rejects,
    // since the loop writes accepted values only.
    states.fill(NotMet);
    const std::size_t read = std::min(stored.size(), states.size());
    for (std::size_t i = 0; i < read; ++i) {
        if (stored[i] < NotMet || stored[i] > Claimed) {
            engine::Debug::LogError(std::string(SaveKey) + ".sav: entry " + std::to_string(i) + " holds state " +
                                    std::to_string(stored[i]) + ", read as not met");
            continue;
        }
        states[i] = stored[i];
    }
    if (stored.size() < states.size()) Save();
}

bool MonsterCollection::InCollection(int enemyIndex, const char* caller) {
    if (enemyIndex >= 0 && enemyIndex < GameDefine::EnemySize) return true;
    engine::Debug::LogError(std::string(caller) + ": monster " + std::to_string(enemyIndex) +
                            " is outside the monster collection");
    return false;
}

bool MonsterCollection::MarkMet(int enemyIndex) {
    if (!InCollection(enemyIndex, "MarkMet")) return false;
    // A reference into the player's array, so the assignment below changes the entry itself.
    int& state = States()[static_cast<std::size_t>(enemyIndex)];
    if (state == NotMet) state = Met;
    return true;
}

bool MonsterCollection::Claim(int enemyIndex) {
    if (!InCollection(enemyIndex, "Claim")) return false;
    int& state = States()[static_cast<std::size_t>(enemyIndex)];
    if (state != Met) return false;
    state = Claimed;
    return true;
}

bool MonsterCollection::AnyUnclaimed() {
    const Entries& states = States();
    return std::find(states.begin(), states.end(), Met) != states.end();
}

void MonsterCollection::Save() {
    const Entries& states = States();
    BaseSave::SaveBinary(SaveKey, std::vector<std::int32_t>(states.begin(), states.end()));
}
