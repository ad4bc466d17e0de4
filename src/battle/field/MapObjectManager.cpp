/*
 * Update first brings in a decoration when one is due, then moves the shown ones down. The active
 * flag is the pool's record of use: hidden means free, so ObjectScoll returns a decoration by
 * switching it off and PopObject finds it again. Entries are never taken out of mapObjects.
 */
#include "battle/field/MapObjectManager.h"

#include "battle/flow/InGameData.h"
#include "common/MyTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

void MapObjectManager::AddObject(float minFactor, float maxFactor) {
    if (!mapObject) return;
    engine::GameObject* object = engine::Instantiate(mapObject, transform());
    if (!object) return;
    object->SetActive(false);
    mapObjects.emplace_back(object->transform(), engine::Random::Range(minFactor, maxFactor));
}

void MapObjectManager::Awake() {
    for (int i = 0; i < StartCount; ++i)
        AddObject(1.1f, 1.5f);
}

void MapObjectManager::Start() {
    if (!inGameData) inGameData = &InGameData::Instance();
}

void MapObjectManager::Update() {
    SetObject();
    ObjectScoll();
}

void MapObjectManager::SetObject() {
    delay += engine::Time::deltaTime() * MyTime::TimeScale();
    if (delay < createTime) return;
    delay = 0.0f;
    // Empty when the pool could not grow; that turn is skipped and the next try comes after
    // another createTime.
    const engine::Ref<engine::Transform> decoration = PopObject().first;
    if (!decoration) return;
    if (auto* renderer = decoration->gameObject()->GetComponentInChildren<engine::SpriteRenderer>(true)) {
        if (!objects.empty())
            renderer->sprite =
                objects[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(objects.size())))];
        renderer->flipX = engine::Random::Range(0, 2) == 0;
    }
    decoration->SetPosition({0.0f, TopHeight, 0.0f});
    decoration->gameObject()->SetActive(true);
}

void MapObjectManager::ObjectScoll() {
    const float speed = inGameData ? inGameData->scrollSpeed : 0.0f;
    const float step = engine::Time::deltaTime() * speed * MyTime::TimeScale();
    for (const auto& [decoration, factor] : mapObjects) {
        if (!decoration || !decoration->gameObject()->activeSelf()) continue;
        // At scroll speed 2 a factor of 1.5 means 3 units a second, so the 24 units from top to
        // bottom take 8 s.
        decoration->SetPosition(decoration->position() + engine::Vector3::down * (step * factor));
        if (decoration->position().y < BottomHeight) decoration->gameObject()->SetActive(false);
    }
}

std::pair<engine::Ref<engine::Transform>, float> MapObjectManager::PopObject() {
    for (const auto& entry : mapObjects)
        if (entry.first && !entry.first->gameObject()->activeSelf()) return entry;
    const std::size_t count = mapObjects.size();
    AddObject(2.1f, 2.5f);
    // AddObject adds nothing without a template or when the copy fails; back() would then give a
    // decoration still in use, or read an empty list.
    if (mapObjects.size() == count) return {};
    return mapObjects.back();
}
