#pragma once

#include "common/PlayerData.h"
#include "common/SkillData.h"

#include <memory>
#include <optional>

// The table rows a squad unit of one kind is set up from: its player row and, for a hero, the skill
// row of its index.
struct SquadRows {
    bool hero = false;
    // The hero's or the normal unit's own index (not the player row key).
    int index = 0;
    std::shared_ptr<PlayerData> player;
    std::shared_ptr<SkillData> skill;

    // The rows of a hero or normal unit, or none when a table lacks one (logged, naming the key).
    static std::optional<SquadRows> Of(bool hero, int index);
};
