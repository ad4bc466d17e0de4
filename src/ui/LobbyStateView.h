#pragma once

#include "common/PlayerStateView.h"

// What the player state shows on the game's screens: counters that count up through the scene's
// effect manager, icons flying to its counters, the interface sounds and the live shop's ticket
// badges. The lobby scene installs it when it is first built and it stays for the run, as the
// effect manager and the sound system it reaches are found (or made) in whichever scene is loaded;
// before the first lobby the player state shows none of it.
class LobbyStateView : public PlayerStateView {
public:
    // How long each flying icon takes to reach its counter.
    static constexpr float IconSeconds = 0.5f;

    void TextEffect(engine::Text& text, std::int64_t initValue, std::int64_t reachValue, float delayTime) override;
    void GoodsEffect(int goodsKind, int value, engine::Vector3 startPosition) override;
    void SetGoodsEffect(int goodsKind, int size, engine::Vector3 startPosition) override;
    void PlayInterfaceSound(int position) override;
    void RefreshShopNotice() override;
};
