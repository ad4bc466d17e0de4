/*
 * Holds the two constant rows that describe the story dungeons and the lookups that work through
 * them. The rows store member pointers, so Stories and Progress read the live DataManager and
 * UserData at each call instead of a copy.
 */
#include "ui/StoryKind.h"

#include "common/UserData.h"

const StoryKind StoryKind::Destiny{0,
                                   DungeonType::Destiny,
                                   StageType::DestinyStage,
                                   "DungeonTitle3",
                                   "destiny_",
                                   &DataManager::destinyStageInfos,
                                   &UserData::destinyDungeon,
                                   false};
const StoryKind StoryKind::Side{
    1,   DungeonType::IP, StageType::IPStage, "DungeonTitle4", "ip_", &DataManager::iPStageInfos, &UserData::ipDungeon,
    true};

const StoryKind& StoryKind::Of(int fictionKind) {
    // Kind 1 gives Side; 0, 7 or -1 all give Destiny.
    return fictionKind == Side.fictionKind ? Side : Destiny;
}

const DataManager::List<FictionStageInfo>* StoryKind::Stories(int fictionType) const {
    const auto& table = DataManager::Instance().*stories;
    if (!table) return nullptr;
    const auto found = table->find(fictionType);
    return found == table->end() ? nullptr : &found->second;
}

int StoryKind::Progress(int fictionType) const {
    const auto& stored = UserData::Instance().*progress;
    // For Side and type 2 the key is "ip_2". Using find keeps a lookup from inserting an entry,
    // and an absent key counts as progress 0.
    const auto found = stored.find(progressPrefix + std::to_string(fictionType));
    return found == stored.end() ? 0 : found->second;
}
