#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class LineRenderer;
class SpriteRenderer;
} // namespace engine

namespace KesUtil::Teacher {

// One animated dotted line with an optional arrow head at its end. The line renderer draws with a
// material of its own made from the dotted-line shader, which lays "_RepeatCount" dot periods
// along the line, each gap "_Spacing" times the dot size, scrolling at "_Speed".
class DottedLineController : public engine::Component {
public:
    static constexpr std::string_view SpacingProperty = "_Spacing";
    static constexpr std::string_view RepeatCountProperty = "_RepeatCount";
    static constexpr std::string_view SpeedProperty = "_Speed";

    DottedLineController() = default;
    // A copy makes a material of its own on first use.
    DottedLineController(const DottedLineController& other);

    void Awake() override;

    // Sets the points, the first moved `startOffset` towards the second and the last `endOffset`
    // towards the one before it (never past it); the caller's points are trimmed in place.
    void SetPosition(std::vector<engine::Vector3>& positions, float startOffset, float endOffset, bool reload);
    void SetSpacing(float space, bool reload);
    void SetSpeed(float speed);
    void SetDotSize(float size, bool reload);
    void SetColor(const engine::Color& color);

    engine::Ref<engine::LineRenderer> lineRenderer;
    engine::Ref<engine::SpriteRenderer> head;
    // The shader the line's material is made from.
    std::string shader;

private:
    engine::LineRenderer& line();
    void init();
    // Fits the dot count to the line's length and points the head along the last segment.
    void reloadDot();

    bool isInit = false;
};

} // namespace KesUtil::Teacher
