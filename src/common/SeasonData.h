#pragma once

// The current season or week of the season and weekly dungeons.
struct SeasonData {
    int seasonNumber = 0;
    int seasonDay = 0;
};
