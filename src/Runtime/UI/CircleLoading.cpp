/*
 * Caches the rectangle in Start and turns it in Update by speed times frame time: 200 degrees per
 * second over 0.02 seconds gives 4 degrees.
 */
#include "Runtime/UI/CircleLoading.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"

namespace KesUtil::UI {

void CircleLoading::Start() {
    rectComponent = gameObject()->rectTransform();
}

void CircleLoading::Update() {
    if (engine::RectTransform* rect = rectComponent.get())
        rect->Rotate({0, 0, rotateSpeed * engine::Time::deltaTime()});
}

} // namespace KesUtil::UI
