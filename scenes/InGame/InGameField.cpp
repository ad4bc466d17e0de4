/*
 * Supplies the scrolling field: eight ground tiles and an empty guide piece for the MapManager,
 * four pictures and one decoration template for the MapObjectManager. The managers are given
 * functions that build an object under a given parent, so a tile or decoration exists only once
 * such a function is called.
 */
#include "battle/field/MapManager.h"
#include "battle/field/MapObjectManager.h"
#include "battle/field/ScrollMap.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "scenes/InGame/InGameKit.h"
#include "scenes/InGame/InGameParts.h"

#include <string>

namespace {

using engine::GameObject;

constexpr float FieldWidth = 10.0f;
constexpr int GroundOrder = -100;
constexpr int DecorationOrder = -90;
constexpr int DecorationCount = 4;
constexpr float DecorationSize = 1.2f;
constexpr float DecorationSeconds = 3.0f;

// A sprite renderer showing `path`, scaled to `size` field units.
void Picture(GameObject* object, const std::string& path, engine::Vector2 size, int order) {
    auto* renderer = object->AddComponent<engine::SpriteRenderer>();
    renderer->sprite = InGameKit::Sprite(path);
    renderer->sortingOrder = order;
    // Without a sprite the object stays, with its order set and its scale untouched.
    if (!renderer->sprite) return;
    const engine::Vector2 world = renderer->sprite->worldSize();
    // Each axis gets its own factor, so proportions may change: a sprite 5 by 4 units shown at 1.2
    // by 1.2 gets 0.24 and 0.3.
    if (world.x > 0.0f && world.y > 0.0f)
        object->transform()->SetLocalScale({size.x / world.x, size.y / world.y, 1.0f});
}

// The kind is captured by value because the returned function outlives this call.
engine::Template Tile(int kind) {
    return [kind](engine::Transform* parent) {
        GameObject* tile = GameObject::Create("Field_" + std::to_string(kind), parent);
        tile->AddComponent<ScrollMap>();
        Picture(tile, "Sprites/Field/Field_" + std::to_string(kind), {FieldWidth, MapManager::TileHeight}, GroundOrder);
        return tile;
    };
}

} // namespace

void BuildInGameField(InGameParts& parts) {
    auto* map = GameObject::Create("MapManager")->AddComponent<MapManager>();
    for (int kind = 0; kind < 8; ++kind)
        map->maps.push_back(Tile(kind));
    // A guide carries the same ScrollMap as a tile but has no picture.
    map->empty = [](engine::Transform* parent) {
        GameObject* guide = GameObject::Create("Guide", parent);
        guide->AddComponent<ScrollMap>();
        return guide;
    };
    parts.mapManager = map;

    auto* decorations = GameObject::Create("MapObjects")->AddComponent<MapObjectManager>();
    for (int d = 0; d < DecorationCount; ++d)
        decorations->objects.push_back(InGameKit::Sprite("Sprites/Field/Deco_" + std::to_string(d)));
    // The scale is worked out from the size of Deco_0, the picture each decoration starts with.
    decorations->mapObject = [](engine::Transform* parent) {
        GameObject* decoration = GameObject::Create("Decoration", parent);
        Picture(decoration, "Sprites/Field/Deco_0", {DecorationSize, DecorationSize}, DecorationOrder);
        return decoration;
    };
    decorations->createTime = DecorationSeconds;
}
