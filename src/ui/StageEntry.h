#pragma once

#include "common/DungeonType.h"
#include "common/GameDefine.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <memory>
#include <string>

// The steps every stage screen's battle entry shares: the costs of an entry (5 energy; two free
// entries a day per dungeon, then a gem price that grows by 5 with each paid entry), the refusal
// when the player cannot pay, the requests that pay, and the wait for an idle request queue before
// the scene changes.
class StageEntry {
public:
    StageEntry() = delete;

    static constexpr const char* BattleScene = "InGameScene";
    static constexpr const char* StoryScene = "EventScene";
    static constexpr int FreeEntriesPerDay = 2;
    static constexpr int EntryEnergy = GameDefine::CostEndlessEnergyValue;

    // Free entries left today in the dungeon: 2 - its use count (0 or less: the next entry is paid).
    static int EnterCount(DungeonType dungeonType);
    // The gem price of an entry with `enterCount` free entries left: 5 x (1 - enterCount).
    static int Price(int enterCount);
    // At least 5 energy, and a free entry left or the gems for the price.
    static bool CanPay(int enterCount);

    // Opens the top bar's not-enough-energy panel on the scene object "UserManager".
    static void OpenEnergyShortage();
    // Takes 5 energy and pushes the new balance.
    static void SpendEnergy();
    // Takes the gem price and pushes gold and gems.
    static void PayGems(int price);
    // Pushes one entry of the dungeon: five flags, in DungeonType order, true for this dungeon.
    static void UseDungeonTicket(DungeonType dungeonType);

    // Goes on in this frame when no request is pending, otherwise once per frame until none is.
    static engine::WaitUntil QueueIdle();
    static void ChangeScene(const std::string& sceneName);

    // The cost part of a dungeon screen: the energy cost "x5" always, the gem price only for a paid
    // entry, and the battle button's picture for a free or a paid entry.
    struct CostView {
        engine::Text* energy = nullptr;
        engine::Text* price = nullptr;
        engine::Button* battle = nullptr;
        std::shared_ptr<engine::Sprite> freePicture;
        std::shared_ptr<engine::Sprite> paidPicture;
    };
    static void ShowCost(const CostView& view, int enterCount);
};
