#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"

class MapManager;

// One tile of the scrolling field (or one of the three guide tiles the tiles stack onto). It moves
// down with the field every frame; once it is more than a tile below the screen it jumps back above
// the others onto its front guide, and a tile whose field kind is being phased out hands its place
// over to the new kind as it jumps. Its manager runs the jumps after every tile has moved.
class ScrollMap : public engine::Component {
public:
    // Below this height the tile jumps back up: -2 x the tile height.
    float limitDis = 0.0f;
    // The tile offset: (0, tile height, 0).
    engine::Vector3 startPosition;
    // The tile's field kind is being phased out: at its next jump it hands over to the new kind.
    bool off = false;
    engine::Ref<MapManager> mapManager;
    // The guide tile this tile stacks onto when it jumps.
    engine::Ref<engine::Transform> frontScroll;
    // Position in its triple (0, 1, 2).
    int myIndex = 0;
    int mapKind = 0;

    void SetPosition(MapManager& _mapManager, engine::Vector3 pt, int num);
    void SetFront(engine::Transform* t) { frontScroll = t; }
    void SetChange(bool on) { off = on; }
    void ChageImage();

    // Moves down by the field's scroll.
    void Update() override;
    // Below the limit: onto the front guide's (already moved) position + one tile, handing over when
    // phased out.
    void Jump();
};
