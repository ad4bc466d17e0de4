#pragma once

#include <string_view>

// The game's development log line: an information entry in the engine log.
class DebugX {
public:
    DebugX() = delete;

    static void Log(std::string_view msg);
};
