#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

#include <memory>

// A splinter of a blocked arrow: it flies off in a random diagonal, spinning and growing, and hides
// after 2 s of game time. Each axis of its direction lies in [1, 2] or [-2, -1], so it never moves
// slower than 7 units per second along either axis.
class ArrowEffect : public engine::Component {
public:
    static constexpr float Speed = 7.0f;
    static constexpr float Spin = 2000.0f;
    static constexpr float Growth = 8.0f;
    static constexpr float LifeTime = 2.0f;

    engine::Vector3 dir;
    float delay = 0.0f;
    // Found at creation.
    engine::Ref<engine::SpriteRenderer> sprite;

    void Awake() override;
    void Update() override;

    void SetArrowEffect(std::shared_ptr<engine::Sprite> _sprite, engine::Vector3 pt);
};
