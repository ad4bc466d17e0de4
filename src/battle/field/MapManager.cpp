/*
 * Builds three guide tiles and three tiles for each field kind, shows the current kind's, and
 * keeps them stacked as they scroll. Tiles move themselves and ask ScrollSpeed for the pace;
 * LateUpdate then lets those that sank too far jump onto a guide. ChangeScrollMap marks the old
 * tiles and switches the kind, but the swap comes later, when a marked tile's Jump calls back into
 * ScrollChange. Tiles of different kinds are matched by myIndex, their place in the triple.
 */
#include "battle/field/MapManager.h"

#include "battle/field/ScrollMap.h"
#include "battle/flow/InGameData.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <string>

namespace {

constexpr int TriplesSize = 3;

} // namespace

void MapManager::Awake() {
    scrollMaps.clear();
    emptyMaps.clear();
}

void MapManager::Start() {
    // Set before any tile is made, since MakeTile places tiles by this offset.
    startPosition = {0.0f, TileHeight, 0.0f};
    if (!inGameData) inGameData = &InGameData::Instance();
    CreateScrollMap();
}

float MapManager::ScrollSpeed() const {
    return inGameData ? inGameData->scrollSpeed : 0.0f;
}

ScrollMap* MapManager::MakeTile(const engine::Template& tile, int k) {
    engine::GameObject* object = engine::Instantiate(tile, transform());
    ScrollMap* map = object ? object->GetComponent<ScrollMap>() : nullptr;
    if (!map) {
        engine::Debug::LogError("MapManager: a field tile template made no ScrollMap");
        if (object) engine::Destroy(object);
        return nullptr;
    }
    // k = 0, 1, 2 gives heights -35.1, 0 and 35.1: one tile below, one in the middle, one above.
    map->SetPosition(*this, startPosition, k - 1);
    map->myIndex = k;
    return map;
}

void MapManager::CreateScrollMap() {
    for (int k = 0; k < TriplesSize; ++k)
        if (ScrollMap* guide = MakeTile(empty, k)) emptyMaps.emplace_back(guide);
    // The guides are looked up by k below, so they serve only as a full set; otherwise no tile
    // gets a front and Jump does nothing.
    const bool guides = static_cast<int>(emptyMaps.size()) == TriplesSize;
    // Guide k stacks onto guide k - 1, and guide 0 onto guide 2: each jumps above the one before it.
    if (guides)
        for (int k = 0; k < TriplesSize; ++k)
            emptyMaps[static_cast<std::size_t>(k)]->SetFront(
                emptyMaps[static_cast<std::size_t>((k + TriplesSize - 1) % TriplesSize)]->transform());
    for (std::size_t kind = 0; kind < maps.size(); ++kind) {
        // Added even if its tiles fail, so that the index in scrollMaps remains the field kind.
        std::vector<engine::Ref<ScrollMap>>& triple = scrollMaps.emplace_back();
        for (int k = 0; k < TriplesSize; ++k) {
            ScrollMap* tile = MakeTile(maps[kind], k);
            if (!tile) continue;
            tile->mapKind = static_cast<int>(kind);
            if (guides)
                tile->SetFront(emptyMaps[static_cast<std::size_t>((k + TriplesSize - 1) % TriplesSize)]->transform());
            tile->gameObject()->SetActive(false);
            triple.emplace_back(tile);
        }
    }
    currentMapKind = inGameData ? inGameData->mapKind : 0;
    if (currentMapKind < 0 || currentMapKind >= static_cast<int>(scrollMaps.size())) {
        engine::Debug::LogError("MapManager: no tiles for field kind " + std::to_string(currentMapKind));
        return;
    }
    for (const engine::Ref<ScrollMap>& tile : scrollMaps[static_cast<std::size_t>(currentMapKind)])
        if (tile) tile->gameObject()->SetActive(true);
}

void MapManager::ChangeScrollMap() {
    if (currentMapKind >= 0 && currentMapKind < static_cast<int>(scrollMaps.size()))
        for (const engine::Ref<ScrollMap>& tile : scrollMaps[static_cast<std::size_t>(currentMapKind)])
            if (tile) tile->SetChange(true);
    // The marking above needs the old kind, so currentMapKind moves on only now; the run state
    // must already hold the new kind.
    previousMapKind = currentMapKind;
    currentMapKind = inGameData ? inGameData->mapKind : currentMapKind;
}

void MapManager::ScrollChange(ScrollMap& scrollMap) {
    scrollMap.gameObject()->SetActive(false);
    if (currentMapKind < 0 || currentMapKind >= static_cast<int>(scrollMaps.size())) {
        engine::Debug::LogError("MapManager: no tiles for field kind " + std::to_string(currentMapKind));
        return;
    }
    for (const engine::Ref<ScrollMap>& tile : scrollMaps[static_cast<std::size_t>(currentMapKind)]) {
        if (!tile || tile->myIndex != scrollMap.myIndex) continue;
        // Jump has already raised the old tile onto its front guide, so the new one takes over
        // that upper place.
        tile->transform()->SetPosition(scrollMap.transform()->position());
        tile->gameObject()->SetActive(true);
        return;
    }
}

void MapManager::JumpLowestFirst(const std::vector<engine::Ref<ScrollMap>>& tiles) {
    wrapOrder.clear();
    for (const engine::Ref<ScrollMap>& tile : tiles)
        if (tile && tile->gameObject()->activeInHierarchy()) wrapOrder.push_back(tile.get());
    // Equal heights keep their list order: an insertion sort, as stable as the lists are short.
    const auto height = [](const ScrollMap* tile) { return tile->transform()->position().y; };
    for (std::size_t i = 1; i < wrapOrder.size(); ++i)
        for (std::size_t j = i; j > 0 && height(wrapOrder[j]) < height(wrapOrder[j - 1]); --j)
            std::swap(wrapOrder[j], wrapOrder[j - 1]);
    // After a scroll of 35.9 the guides stand at -71, -35.9 and -0.8; guide 0 is below -70.2 and
    // lands above guide 2, at -0.8 + 35.1 = 34.3.
    for (ScrollMap* tile : wrapOrder)
        tile->Jump();
}

void MapManager::LateUpdate() {
    JumpLowestFirst(emptyMaps);
    for (const std::vector<engine::Ref<ScrollMap>>& triple : scrollMaps)
        JumpLowestFirst(triple);
}
