#include "battle/attack/MultiAttackManager.h"

#include "battle/attack/Attack.h"
#include "engine/core/Time.h"

namespace {

constexpr float ReleaseDelay = 1.0f;

} // namespace

void MultiAttackManager::AddMulti(Attack& attack) {
    multiList.emplace_back(&attack);
}

engine::Routine MultiAttackManager::MultiOn() {
    // Each frame's time counts after that frame's wait, so the release comes in the first frame
    // that finds a full second gone before it.
    float passed = 0.0f;
    while (passed < ReleaseDelay) {
        co_await engine::NextFrame{};
        passed += engine::Time::deltaTime();
    }
    for (const engine::Ref<Attack>& attack : multiList)
        if (attack) attack->attackState = 1;
    multiList.clear();
}
