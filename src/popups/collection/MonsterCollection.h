#pragma once

#include "common/GameDefine.h"

#include <array>

class UserData;

// The one owner of the monster collection's states (UserData::collectionList) and of their device
// save "MonsterCollection": entry i is enemy kind i, 0 not met, 1 met with its reward unclaimed, 2
// claimed. The collection screen and the battle's start tip both go through it, so the stored
// states are read before anything can save over them, and an entry only ever moves forward.
class MonsterCollection {
public:
    MonsterCollection() = delete;

    enum State { NotMet = 0, Met = 1, Claimed = 2 };
    static constexpr const char* SaveKey = "MonsterCollection";
    using Entries = std::array<int, GameDefine::EnemySize>;

    // The states of the current player state, read from the device save the first time they are
    // touched. A stored array shorter than the collection is padded with NotMet and saved at once;
    // of a longer one only the first entries are read; a state outside 0 to 2 reads as NotMet and
    // is logged. Without a save the states stay as they are.
    static Entries& States();
    // Reads the save now unless the current player state has read it already.
    static void Load();
    // A monster seen in battle: NotMet becomes Met; Met and Claimed stay. False, after an error in
    // the log, for an index outside the collection.
    static bool MarkMet(int enemyIndex);
    // The claim of a met monster's reward: Met becomes Claimed. False for any other state, so a
    // reward is paid once.
    static bool Claim(int enemyIndex);
    // Some met monster's reward is unclaimed.
    static bool AnyUnclaimed();
    // Writes the states to the device save.
    static void Save();

private:
    static bool InCollection(int enemyIndex, const char* caller);

    // The player state whose states were read; a new one (after an account reset, or in a test)
    // reads the save again.
    static inline const UserData* loadedFor = nullptr;
};
