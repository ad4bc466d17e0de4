/*
 * Turns points and style values into the line renderer's positions, widths, colours and material
 * numbers. Each setter runs init first, so it works before Awake as well. The repeat count depends
 * on points, width and spacing together, so their setters take a reload flag: a caller that
 * changes several passes false until the last one.
 */
#include "Runtime/Teacher/DottedLineController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

namespace KesUtil::Teacher {

namespace {

// Moves `end` towards `towards` by `offset`, never past it.
void Trim(engine::Vector3& end, const engine::Vector3& towards, float offset) {
    const float distance = engine::Vector3::Distance(end, towards);
    // Coinciding points give no direction and would divide by zero.
    if (distance <= 0) return;
    // The share of the distance that is kept: at distance 10, offset 3 gives 0.7 and an end 7
    // away; offset 12 is clamped to 0 and lands on `towards`.
    const float t = std::clamp((distance - offset) / distance, 0.0f, 1.0f);
    end = towards + (end - towards) * t;
}

} // namespace

// isInit keeps its default false here; a copied true would make init return early.
DottedLineController::DottedLineController(const DottedLineController& other)
    : engine::Component(other), lineRenderer(other.lineRenderer), head(other.head), shader(other.shader) {}

void DottedLineController::Awake() {
    init();
}

engine::LineRenderer& DottedLineController::line() {
    engine::LineRenderer* renderer = lineRenderer.get();
    if (renderer == nullptr) throw std::logic_error("[DottedLineController] the line renderer is missing");
    return *renderer;
}

void DottedLineController::init() {
    if (isInit) return;
    line().material = std::make_shared<engine::Material>(shader);
    // Set last, so a missing renderer leaves init to be tried again.
    isInit = true;
}

void DottedLineController::SetPosition(std::vector<engine::Vector3>& positions, float startOffset, float endOffset,
                                       bool reload) {
    init();
    engine::LineRenderer& renderer = line();
    renderer.SetPositionCount(static_cast<int>(positions.size()));
    const std::size_t count = positions.size();
    if (count >= 2 && startOffset > 0) Trim(positions[0], positions[1], startOffset);
    // With two points this measures from the already trimmed start: 10 apart with offsets 3 and 3,
    // the line shrinks to 7, then to 4.
    if (count >= 2 && endOffset > 0) Trim(positions[count - 1], positions[count - 2], endOffset);
    renderer.SetPositions(positions);
    if (reload) reloadDot();
}

void DottedLineController::SetSpacing(float space, bool reload) {
    init();
    line().material->SetFloat(SpacingProperty, space);
    if (reload) reloadDot();
}

void DottedLineController::SetSpeed(float speed) {
    init();
    line().material->SetFloat(SpeedProperty, speed);
}

void DottedLineController::SetDotSize(float size, bool reload) {
    init();
    line().startWidth = size;
    line().endWidth = size;
    if (reload) reloadDot();
}

void DottedLineController::SetColor(const engine::Color& color) {
    init();
    line().startColor = color;
    line().endColor = color;
    if (engine::SpriteRenderer* arrow = head.get()) arrow->color = color;
}

void DottedLineController::reloadDot() {
    engine::LineRenderer& renderer = line();
    const std::vector<engine::Vector3>& points = renderer.GetPositions();
    const float width = renderer.startWidth;
    float length = 0;
    // Length is taken in x and y; depth does not count.
    for (std::size_t i = 1; i < points.size(); ++i)
        length += engine::Vector2::Distance({points[i - 1].x, points[i - 1].y}, {points[i].x, points[i].y});
    const float spacing = renderer.material->GetFloat(SpacingProperty);
    // A period is one dot plus its gap: length 100, width 5 and spacing 1 give 100 / 10 = 10
    // repeats.
    renderer.material->SetFloat(RepeatCountProperty, length / (width + width * spacing));
    engine::SpriteRenderer* arrow = head.get();
    if (arrow == nullptr || points.size() < 2) return;
    const engine::Vector3 last = points.back(), before = points[points.size() - 2];
    arrow->transform()->SetLocalPosition(last);
    // 0 degrees along positive x, 90 straight up.
    const float angle = std::atan2(last.y - before.y, last.x - before.x) * engine::Mathf::Rad2Deg;
    arrow->transform()->SetRotation(engine::Quaternion::Euler({0, 0, angle}));
}

} // namespace KesUtil::Teacher
