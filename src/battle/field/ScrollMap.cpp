/*
 * Each tile scrolls itself down in Update, while the jump back up is a separate step that
 * MapManager calls once the front guide has its height for the frame.
 */
#include "battle/field/ScrollMap.h"

#include "battle/field/MapManager.h"
#include "common/MyTime.h"
#include "engine/core/Time.h"

void ScrollMap::SetPosition(MapManager& _mapManager, engine::Vector3 pt, int num) {
    mapManager = &_mapManager;
    startPosition = pt;
    transform()->SetPosition(pt * static_cast<float>(num));
    limitDis = pt.y * -2.0f;
}

void ScrollMap::ChageImage() {
    if (mapManager) mapManager->ScrollChange(*this);
}

void ScrollMap::Update() {
    const float speed = mapManager ? mapManager->ScrollSpeed() : 0.0f;
    transform()->SetPosition(transform()->position() +
                             engine::Vector3::down * (engine::Time::deltaTime() * MyTime::TimeScale() * speed));
}

void ScrollMap::Jump() {
    if (transform()->position().y >= limitDis || !frontScroll) return;
    transform()->SetPosition(frontScroll->position() + startPosition);
    // Comes after the move because ScrollChange copies this tile's position to its successor.
    if (off) ChageImage();
}
