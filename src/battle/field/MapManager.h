#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

#include <vector>

class InGameData;
class ScrollMap;

// The battle's endless vertical field: three tiles per field kind stacked on three always-shown
// guide tiles, moving down at the run's scroll speed (2 units a second, 6 while dashing). A change
// of field kind runs tile by tile: each old tile hands its place to the new kind as it jumps out of
// view, so the field changes without a seam.
class MapManager : public engine::Component {
public:
    // The height of one tile.
    static constexpr float TileHeight = 35.1f;

    // One tile template per field kind (eight kinds, 0 to 7); each copy carries a ScrollMap.
    std::vector<engine::Template> maps;
    // For each field kind its three tiles.
    std::vector<std::vector<engine::Ref<ScrollMap>>> scrollMaps;
    engine::Vector3 startPosition{0.0f, TileHeight, 0.0f};
    // Field kind shown (or being phased in), and the kind being phased out.
    int currentMapKind = 0;
    int previousMapKind = 0;
    // The guide tile template and its three copies.
    engine::Template empty;
    std::vector<engine::Ref<ScrollMap>> emptyMaps;
    engine::Ref<InGameData> inGameData;

    void Awake() override;
    void Start() override;
    // The jumps, once every tile has moved this frame: the guides first, each triple from the
    // lowest up, so each tile lands on where its front guide already stands.
    void LateUpdate() override;

    void CreateScrollMap();
    // Begins a change to the run state's new field kind: the shown kind's tiles are marked to hand
    // over.
    void ChangeScrollMap();
    // Hands one tile's place over to the current kind's tile of the same position.
    void ScrollChange(ScrollMap& scrollMap);
    // The run's scroll speed; 0 without a run state.
    float ScrollSpeed() const;

private:
    ScrollMap* MakeTile(const engine::Template& tile, int k);
    // Wraps the shown tiles of one list, the lowest first.
    void JumpLowestFirst(const std::vector<engine::Ref<ScrollMap>>& tiles);

    // The shown tiles of the list being wrapped, kept so that a frame allocates nothing.
    std::vector<ScrollMap*> wrapOrder;
};
