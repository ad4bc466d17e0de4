#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vector3.h"
#include "engine/render/Material.h"

#include <memory>
#include <vector>

namespace engine {

// A line through points, with widths and colours from start to end and a material.
class LineRenderer : public Component {
public:
    bool useWorldSpace = true;
    float startWidth = 1;
    float endWidth = 1;
    Color startColor = Color::white;
    Color endColor = Color::white;
    int sortingOrder = 0;
    std::shared_ptr<Material> material;

    int positionCount() const { return static_cast<int>(positions.size()); }
    // New points start at the origin.
    void SetPositionCount(int count);
    // An index out of range logs an error and does nothing.
    void SetPosition(int index, const Vector3& position);
    Vector3 GetPosition(int index) const;
    void SetPositions(const std::vector<Vector3>& points) { positions = points; }
    const std::vector<Vector3>& GetPositions() const { return positions; }

private:
    bool InRange(int index) const;
    std::vector<Vector3> positions;
};

} // namespace engine
