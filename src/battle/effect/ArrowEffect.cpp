/*
 * Places a splinter, gives it a random direction and shows it, then moves, spins and grows it each
 * frame until its time is up.
 */
#include "battle/effect/ArrowEffect.h"

#include "common/MyTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace {

// A draw in [-1, 1] moved one further from 0.
float AwayFromZero(float value) {
    // 0.3 becomes 1.3 and -0.3 becomes -1.3; exactly 0 becomes -1, so neither axis stands still.
    return value > 0.0f ? value + 1.0f : value - 1.0f;
}

} // namespace

void ArrowEffect::Awake() {
    sprite = GetComponentInChildren<engine::SpriteRenderer>(true);
}

void ArrowEffect::SetArrowEffect(std::shared_ptr<engine::Sprite> _sprite, engine::Vector3 pt) {
    transform()->SetPosition(pt);
    const float x = engine::Random::Range(-1.0f, 1.0f);
    const float y = engine::Random::Range(-1.0f, 1.0f);
    dir = {AwayFromZero(x), AwayFromZero(y), 0.0f};
    if (sprite) sprite->sprite = std::move(_sprite);
    gameObject()->SetActive(true);
}

void ArrowEffect::Update() {
    // While the game clock is held the step is 0, so the splinter freezes and does not age.
    const float step = engine::Time::deltaTime() * MyTime::TimeScale();
    engine::Transform* at = transform();
    at->SetPosition(at->position() + dir * (step * Speed));
    at->SetRotation(at->rotation() * engine::Quaternion::Euler({0.0f, 0.0f, step * Spin}));
    at->SetLocalScale(at->localScale() + engine::Vector3::one * (step * Growth));
    delay += step;
    if (delay <= LifeTime) return;
    // SetArrowEffect sets neither age, rotation nor scale, so they go back to their starting
    // values here for the next use.
    delay = 0.0f;
    at->SetRotation(engine::Quaternion::identity);
    at->SetLocalScale(engine::Vector3::one);
    gameObject()->SetActive(false);
}
