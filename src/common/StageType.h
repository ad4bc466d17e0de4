#pragma once

#include <cstdint>

// The kind of stage a battle runs; each kind has its own party slot and battle rules.
enum class StageType : std::int32_t {
    CampaignStage = 0,
    DestinyStage = 1,
    IPStage = 2,
    Season = 3,
    Weekly = 4,
    Endless = 5,
    Tutorial = 6,
    End = 7,
};
