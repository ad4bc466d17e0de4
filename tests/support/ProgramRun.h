#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine::test {

// What a program run by a test did: its exit status (128 + the signal when a signal ended it, -1 when
// it could not start or outran its time) and what it wrote on each stream.
struct ProgramResult {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs `arguments` (the program first, found on PATH when it names no folder) in this process's
// environment changed by `environment` (a value sets the variable, none removes it) and waits for it,
// at most `limit`; a program still running then is killed.
ProgramResult RunProgram(const std::vector<std::string>& arguments,
                         const std::map<std::string, std::optional<std::string>>& environment = {},
                         std::chrono::seconds limit = std::chrono::seconds(60));

} // namespace engine::test
