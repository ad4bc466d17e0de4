#pragma once

#include <string>

// What the battle flow and the run state ask of the reward-card choice.
class ICardManager {
public:
    virtual ~ICardManager() = default;

    // Queues one card choice for the enemy picture key ("-1" from a treasure box).
    virtual void SetCardsInfo(const std::string& enemyImageName) = 0;
    // Hides the card panel (at the stage end).
    virtual void CloseUI() = 0;
};
