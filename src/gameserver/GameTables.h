#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gameserver {

// What the server takes from the game's shipped tables: the heroes, normal units and equipment
// that exist (the draws pick among them), the tiers of each pass, the rows of the dungeon reward
// tracks and the number of stages of each kind (the limits of claimed counts and progress). The
// tables are read with the game's own loader, so the server and the game agree on every row.
class GameTables {
public:
    static constexpr int StoryKinds = 4;

    // The heroes the client keeps (0 to 11) and the normal unit kinds (row index - 1000).
    std::vector<std::int32_t> heroes;
    std::vector<std::int32_t> units;
    std::vector<std::int32_t> equipment;
    int battlePassTiers = 0;
    int levelPassTiers = 0;
    int chapterPassTiers = 0;
    int dungeonTrackRows = 0;
    int campaignStages = 0;
    std::array<int, StoryKinds> ipStages{};
    std::array<int, StoryKinds> destinyStages{};

    // Reads the tables from the folder of the game's XML tables. Throws std::runtime_error naming
    // the file and the fault when a table is missing or breaks the format.
    static GameTables Load(const std::filesystem::path& folder);

    // The text of the shipped table named `name` (a table kind such as "Stage"); none for any other
    // name, so a request can never name a file of its own.
    static std::optional<std::string> TableText(const std::filesystem::path& folder, std::string_view name);
};

} // namespace gameserver
