#pragma once

#include "common/CommonStatusInfo.h"
#include "common/DungeonType.h"
#include "common/FictionStageInfo.h"
#include "engine/core/Routine.h"
#include "engine/render/Material.h"
#include "ui/SimpleUI.h"

#include <array>
#include <memory>

struct StoryKind;

// One stage of a story's stage list: its heroes, its first-clear reward, and either the battle
// start (5 energy and a free entry of the day) or the story start (free, straight to the story
// scene). A stage beyond the story's progress, or one for which the player owns none of its heroes,
// is covered by the lock.
class SideStageSlot : public SimpleUI {
public:
    std::shared_ptr<FictionStageInfo> fictionStageInfo;
    // The stage's row in the stage table of its kind.
    int stageIndex = 0;
    // The stage's position within its story, from 0.
    int dungeonShowStageIndex = 0;
    // The story's heroes; none for an empty place.
    std::array<std::shared_ptr<CommonStatusInfo>, 3> slotUnits{};
    // A battle entry runs; further presses are ignored.
    bool startStage = false;
    // Free entries left today, copied from the list.
    int enterCount = 0;
    DungeonType dungeonType = DungeonType::Destiny;
    std::shared_ptr<engine::Material> grayscale;

    void StartUp() override;
    void SetLanguage() override;
    void ButtonFuntion(const std::string& btnname, const std::string& tagname) override;
    // An entry stopped with the slot lets the button work again.
    void OnDisable() override;

    // `isLock` true means the stage is open (its position is within the story's progress).
    void SetDestySlot(std::shared_ptr<FictionStageInfo> info, int stage, int showIndex, bool isLock, int entries);
    void SetIPSlot(std::shared_ptr<FictionStageInfo> info, int stage, int showIndex, bool isLock, int entries);
    void SetStageSlot(const StoryKind& kind, std::shared_ptr<FictionStageInfo> info, int stage, int showIndex,
                      bool isLock, int entries);
    // Puts the entering heroes into UserData::enterUnits, each marked as entering.
    void SetEnterUnits();
    engine::Routine StartStage();

private:
    // The story fields of GameStatic and the dungeon stage the battle or story scene reads.
    void SetStageValues() const;
    const StoryKind& Kind() const;
};
