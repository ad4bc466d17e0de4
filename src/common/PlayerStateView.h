#pragma once

#include "engine/core/Vector3.h"

#include <cstdint>

namespace engine {
class Text;
}

// What the player state shows beyond its own texts: the lobby's counting and flying-icon effects,
// the interface sounds and the shop's ticket badges. The lobby binds the real screens; until then,
// and outside the lobby, this base shows nothing.
class PlayerStateView {
public:
    virtual ~PlayerStateView() = default;

    // Counts a top-bar text from one value to another.
    virtual void TextEffect(engine::Text& text, std::int64_t initValue, std::int64_t reachValue, float delayTime) {
        (void)text, (void)initValue, (void)reachValue, (void)delayTime;
    }
    // Icons of a currency kind fly from a point to its counter, as many as the value calls for.
    virtual void GoodsEffect(int goodsKind, int value, engine::Vector3 startPosition) {
        (void)goodsKind, (void)value, (void)startPosition;
    }
    // The same with the icon count given.
    virtual void SetGoodsEffect(int goodsKind, int size, engine::Vector3 startPosition) {
        (void)goodsKind, (void)size, (void)startPosition;
    }
    // Plays the interface effect sound at a position of its list.
    virtual void PlayInterfaceSound(int position) { (void)position; }
    // Refreshes the ticket badges of the live shop screen, when there is one.
    virtual void RefreshShopNotice() {}
};
