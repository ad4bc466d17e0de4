#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/render/Material.h"

#include <memory>

namespace engine {

class Camera;
class Canvas;
class RectTransform;

// Something a canvas draws in its rectangle. A ray-cast target blocks pointer rays inside its
// rectangle whatever its alpha.
class Graphic : public Component {
public:
    Color color = Color::white;
    bool raycastTarget = true;
    std::shared_ptr<Material> material;

    RectTransform* rectTransform() const;
    // The nearest canvas above (or on) this object.
    Canvas* canvas() const;
    // Whether the screen point falls inside the rectangle, seen through `camera` (none: overlay).
    bool Raycast(Vector2 screen, const Camera* camera) const;
};

} // namespace engine
