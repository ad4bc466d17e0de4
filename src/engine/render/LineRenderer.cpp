/*
 * Resizes a line's list of points and guards access by index with one shared check that logs
 * failures.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

#include <algorithm>
#include <string>

namespace engine {

void LineRenderer::SetPositionCount(int count) {
    // A negative count empties the line; shrinking drops points from the end.
    positions.resize(static_cast<size_t>(std::max(count, 0)));
}

bool LineRenderer::InRange(int index) const {
    if (index >= 0 && index < positionCount()) return true;
    Debug::LogError("LineRenderer on '" + gameObject()->name + "': position " + std::to_string(index) +
                    " is out of range (count " + std::to_string(positionCount()) + ")");
    return false;
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
    if (InRange(index)) positions[index] = position;
}

// A bad index gives zero, which only the log tells from a point at the origin.
Vector3 LineRenderer::GetPosition(int index) const {
    return InRange(index) ? positions[index] : Vector3::zero;
}

} // namespace engine
