#pragma once

// What the lobby asks of its shop screen beyond the popup base: the main screen at its start-up and
// the player state after every ticket sync have it recompute its ticket badges.
class ShopScreen {
public:
    virtual ~ShopScreen() = default;

    virtual void SetNotice() = 0;
};
