#pragma once

#include "common/DataManager.h"
#include "common/DungeonType.h"
#include "common/StageType.h"
#include "common/UserData.h"

#include <map>
#include <string>

// What tells the two story dungeons apart: the destiny stories (fiction kind 0) and the side
// stories (fiction kind 1). The story screens serve both from these rows.
struct StoryKind {
    int fictionKind;
    DungeonType dungeonType;
    StageType stageType;
    // The word of the title in the table DungeonWord.
    const char* titleWord;
    // The progress of story t is stored under this prefix + t.
    const char* progressPrefix;
    // The story rows of each story type.
    decltype(DataManager::destinyStageInfos) DataManager::*stories;
    std::map<std::string, int> UserData::*progress;
    // Side stories take only the heroes the player owns and grey the others; destiny stories take
    // every hero they list.
    bool ownedHeroesOnly;

    static const StoryKind Destiny;
    static const StoryKind Side;
    // The row of a fiction kind: 1 the side stories, anything else the destiny stories.
    static const StoryKind& Of(int fictionKind);

    // The story rows of story type t; none when the table lacks it.
    const DataManager::List<FictionStageInfo>* Stories(int fictionType) const;
    // The progress of story type t: stage positions up to it are open.
    int Progress(int fictionType) const;
};
