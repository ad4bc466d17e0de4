/*
 * Lowers its object each frame by scaled frame time times the scroll speed, looking the run state
 * up afresh and standing still without one.
 */
#include "battle/field/MapScrollMove.h"

#include "battle/core/SceneLink.h"
#include "battle/flow/InGameData.h"
#include "common/MyTime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void MapScrollMove::Update() {
    const InGameData* data = SceneLink<InGameData>::Find();
    const float speed = data ? data->scrollSpeed : 0.0f;
    transform()->SetPosition(transform()->position() +
                             engine::Vector3::down * (engine::Time::deltaTime() * MyTime::TimeScale() * speed));
}
