#pragma once

#include "common/DungeonType.h"
#include "engine/core/Ref.h"
#include "ui/SimpleUI.h"

class EndlessScore;

// The ranking of the season or the weekly dungeon: the top three, the player's neighbourhood in a
// list of 11 rows and the player's own entry. It asks the server and opens once the reply is in.
class RankPopup : public SimpleUI {
public:
    // The row that repeats the player's own entry.
    engine::Ref<EndlessScore> myScore;

    void StartUp() override;
    void SetLanguage() override;
    void ButtonFuntion(const std::string& btnname, const std::string& tagname) override;

    // Asks for the season or weekly ranking; GetScores runs after a successful reply. Another kind
    // does nothing.
    void SetRank(DungeonType dungeonType);
    void GetScores();
};
