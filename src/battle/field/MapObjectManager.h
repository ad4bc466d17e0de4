#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"

#include <memory>
#include <utility>
#include <vector>

class InGameData;

// Loose decorations of the field: every createTime seconds of game time one appears at the top with
// a random picture (mirrored half the time) and drifts down a little faster than the ground. They
// come from a pool that grows by one, with a faster decoration, whenever all are on screen.
class MapObjectManager : public engine::Component {
public:
    static constexpr int StartCount = 10;
    static constexpr float TopHeight = 12.0f;
    static constexpr float BottomHeight = -12.0f;

    std::vector<std::shared_ptr<engine::Sprite>> objects;
    // The decoration template; its object (or a child) carries the sprite renderer.
    engine::Template mapObject;
    // Each decoration and its speed factor.
    std::vector<std::pair<engine::Ref<engine::Transform>, float>> mapObjects;
    float delay = 0.0f;
    float createTime = 3.0f;
    engine::Ref<InGameData> inGameData;

    // Makes the ten hidden decorations of the pool, each with a factor from 1.1 to 1.5.
    void Awake() override;
    void Start() override;
    void Update() override;

    void SetObject();
    void ObjectScoll();
    // The first hidden decoration, or a new, faster one (factor 2.1 to 2.5) when all are shown.
    std::pair<engine::Ref<engine::Transform>, float> PopObject();

private:
    void AddObject(float minFactor, float maxFactor);
};
