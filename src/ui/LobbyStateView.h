#pragma once

#include "common/PlayerStateView.h"

// What the player state shows in the lobby: counters that count up through the lobby's effect
// manager, icons flying to the top bar, the interface sounds and the shop's ticket badges. The
// lobby scene installs it when it is built; outside the lobby the player state reaches none of it.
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
