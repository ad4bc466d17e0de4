#pragma once

#include "common/CommonStatusInfo.h"
#include "common/StageType.h"
#include "engine/render/Sprite.h"
#include "ui/SimpleUI.h"

#include <memory>

// The face that a list slot of the unit details' strip and of the party screen gives one hero or
// normal unit, and the party facts it shows.
//
// Slot elements: images 0 the tier background, 1 the icon, 2 the tier frame; textBoxes 0 the level
// "LV.{0}"; uiObjs 0 the mark of the party of the slot's stage kind, 1 the hero mark, 2 the mark of
// a party of any stage kind, 3 the season bonus hero's mark.
class UnitFace {
public:
    UnitFace() = delete;

    enum Marks { StagePartyMark = 0, HeroMark = 1, AnyPartyMark = 2, BonusMark = 3 };

    // Draws the unit with the marks of the party of `stageType`.
    static void Draw(const SimpleUI& slot, StageType stageType, const CommonStatusInfo& unit);
    // The mark of the party of `stageType` alone.
    static void MarkStageParty(const SimpleUI& slot, StageType stageType, const CommonStatusInfo& unit);

    // The unit's party place for the stage kind is set.
    static bool InParty(const CommonStatusInfo& unit, StageType stageType);
    // In the season and weekly dungeons: a hero who is one of the three bonus heroes.
    static bool IsBonusHero(const CommonStatusInfo& unit, StageType stageType);
    // The hero icon for a hero, the normal-unit icon otherwise; none for an index without one.
    static std::shared_ptr<engine::Sprite> Icon(const CommonStatusInfo& unit);
};
