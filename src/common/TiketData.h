#pragma once

#include <string>

// The daily entries used in one dungeon kind, and the day ("yyyy-MM-dd") of the last use.
struct TiketData {
    int useCount = 0;
    std::string useTime;
};
