/*
 * Plays the battle in the player's place by moving the steering object sideways and switching the
 * dash. In a frame without a touch, AutoMove picks at most one direction from a ranked list of
 * reasons and MoveWithDirection carries it out, shifting the object, the centre line and the touch
 * position together; AutoBooster then weighs the gauge against the number of enemies. Recorded
 * falls widen the distance kept from the enemy kinds they were counted for. Start applies the
 * battle speed held in GameStatic to the engine.
 */
#include "battle/input/AutoModeController.h"

#include "battle/core/GameTime.h"
#include "battle/core/SceneLink.h"
#include "battle/enemy/Enemy.h"
#include "battle/flow/InGameData.h"
#include "battle/input/InputManager.h"
#include "battle/input/InputTouch.h"
#include "battle/squad/CenterLine.h"
#include "battle/unit/UnitManager.h"
#include "common/GameStatic.h"
#include "engine/core/Debug.h"
#include "engine/core/Mathf.h"
#include "engine/core/Object.h"
#include "engine/core/TextFormat.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

#include <algorithm>
#include <array>

namespace {

using engine::Mathf;
using engine::Vector3;

// Kinds that are dangerous to touch besides the bosses.
constexpr std::array<int, 7> DangerousKinds{3, 17, 18, 19, 20, 43, 44};
constexpr float MaxAvoidDistance = 3.5f;
constexpr float AvoidPerFall = 0.3f;
// A dash starts above a fifth of the gauge and ends below a twentieth; the gap keeps it from
// flickering on and off around one value.
constexpr float DashShare = 0.2f;
constexpr float DashEndShare = 0.05f;
// A caged unit higher up the field than this is not chased.
constexpr float RescueHeight = 1.0f;
// An enemy this close to a caged unit guards it: sideways 0.2 for a straight mover, 0.5 for others,
// and within 1.5 in all.
constexpr float GuardStraight = 0.2f;
constexpr float GuardOther = 0.5f;
constexpr float GuardDistance = 1.5f;
// Dash towards a caged unit between these distances.
constexpr float RescueDashMin = 2.0f;
constexpr float RescueDashMax = 4.0f;

bool Active(const Enemy& enemy) {
    return enemy.gameObject()->activeInHierarchy();
}

InGameData* Data() {
    return SceneLink<InGameData>::Find();
}

float GaugeShare(const InGameData& data) {
    // An unset maximum counts as an empty gauge, which avoids dividing by zero and starts no dash.
    return data.maxBoostergauge > 0.0f ? data.boostergauge / data.maxBoostergauge : 0.0f;
}

} // namespace

void AutoModeController::Start() {
    if (!inputManager) inputManager = engine::FindObjectOfType<InputManager>();
    if (!rescueManager) rescueManager = SceneLink<IRescueManager>::Find();
    if (!attackPool) attackPool = SceneLink<IAttackPool>::Find();
    if (autoModeToggle) autoModeToggle->SetIsOnWithoutNotify(GameStatic::isAutoMode);
    ShowSpeed();
    // The speed outlives a battle but the engine's scale need not: giving up in PausePopup resets
    // it to 1.
    engine::Time::SetTimeScale(GameStatic::InGameSpeed);
}

void AutoModeController::ShowSpeed() {
    if (speedModeText) speedModeText->text = engine::Format("{0}", GameStatic::InGameSpeed);
}

void AutoModeController::SpeedMode() {
    const float speed = GameStatic::InGameSpeed;
    GameStatic::InGameSpeed = speed == 1.5f ? 1.0f : speed == 1.25f ? 1.5f : 1.25f;
    ShowSpeed();
    engine::Time::SetTimeScale(GameStatic::InGameSpeed);
}

void AutoModeController::ToggleAutoMode() {
    if (autoModeToggle) GameStatic::isAutoMode = autoModeToggle->isOn();
    engine::Debug::Log(std::string("[AutoMode] 상태: ") + (GameStatic::isAutoMode ? "ON" : "OFF"));
}

void AutoModeController::Update() {
    if (GameStatic::isAutoMode && engine::Input::touchCount() == 0) {
        AutoMove();
        AutoBooster();
        return;
    }
    // Only a dash flagged by AutoBooster is cancelled here; one without the flag is left running.
    if (!isAutoBooster) return;
    // The dash auto play asked for ends as soon as the player touches the screen or switches it off.
    isAutoBooster = false;
    if (InGameData* data = Data()) data->SetBooster(false);
}

Vector3 AutoModeController::Steering() const {
    return playerTransform ? playerTransform->position() : Vector3::zero;
}

void AutoModeController::RegisterDeathFromDanger(const Enemy& enemy) {
    ++dangerDeathLog[enemy.enemyData.enemyIndex];
}

bool AutoModeController::IsDangerousEnemy(const Enemy* enemy) {
    if (!enemy) return false;
    if (enemy->enemyData.bossCheck) return true;
    return std::find(DangerousKinds.begin(), DangerousKinds.end(), enemy->enemyData.enemyIndex) != DangerousKinds.end();
}

bool AutoModeController::IsJumpingBoss(const Enemy* enemy) {
    return enemy && enemy->isJump;
}

float AutoModeController::GetDynamicAvoidDistance(int enemyIndex) const {
    const auto found = dangerDeathLog.find(enemyIndex);
    const int falls = found == dangerDeathLog.end() ? 0 : found->second;
    // With the default base of 2.5, two falls give 3.1; four would give 3.7 and are held at 3.5.
    return Mathf::Clamp(dangerEngageDistance + AvoidPerFall * static_cast<float>(falls), dangerEngageDistance,
                        MaxAvoidDistance);
}

bool AutoModeController::FindPredictiveDangerousBullet(float predictionTime, float dangerThreshold, Vector3& found) {
    if (!attackPool) return false;
    const Vector3 me = Steering();
    float soonest = 0.0f;
    bool any = false;
    attackPool->VisitEnemyAttacks([&](const engine::Transform& shot, float moveSpeed) {
        Vector3 u = shot.up();
        // An almost zero direction is not normalized, as that would divide by its tiny length.
        u = u.magnitude() < 1e-5f ? Vector3::zero : u.normalized();
        const Vector3 at = shot.position();
        // A shot 3 above the object, falling at 6 per second, is predicted 0.6 seconds ahead at
        // 0.6 below it, so it counts; it reaches the object's height after 3 / 6 = 0.5 seconds,
        // the time compared below.
        const Vector3 predicted = at + u * moveSpeed * predictionTime;
        if (predicted.y >= me.y || Mathf::Abs(predicted.x - me.x) >= dangerThreshold) return;
        const float time = Mathf::Abs((at.y - me.y) / (u.y * moveSpeed));
        if (any && time >= soonest) return;
        any = true;
        soonest = time;
        // The caller gets the shot's present position, not the predicted one; without a threat,
        // found stays unwritten.
        found = at;
    });
    return any;
}

const engine::Transform* AutoModeController::FindNearestRescueUnit() {
    if (!rescueManager) return nullptr;
    const Vector3 me = Steering();
    const engine::Transform* nearest = nullptr;
    float best = 0.0f;
    rescueManager->VisitFieldRescueUnits([&](const engine::Transform& unit) {
        if (!unit.gameObject()->activeInHierarchy()) return;
        const float d = Vector3::Distance(unit.position(), me);
        if (nearest && d >= best) return;
        nearest = &unit;
        best = d;
    });
    return nearest;
}

Enemy* AutoModeController::FindNearestEnemy() const {
    const Vector3 me = Steering();
    Enemy* nearest = nullptr;
    float best = 0.0f;
    for (const engine::Ref<Enemy>& entry : UnitManager::Instance().enemys) {
        Enemy* enemy = entry.get();
        if (!enemy || !Active(*enemy)) continue;
        const float d = Vector3::Distance(enemy->MyPosition(), me);
        if (nearest && d >= best) continue;
        nearest = enemy;
        best = d;
    }
    return nearest;
}

void AutoModeController::MoveWithDirection(float moveDir) {
    if (!playerTransform) return;
    Vector3 at = playerTransform->position();
    // Past 4 on either side an outward step becomes 0 while an inward one still works. The rest
    // runs on, so the line keeps trailing the object.
    if ((moveDir > 0.0f && at.x > 4.0f) || (moveDir < 0.0f && at.x < -4.0f)) moveDir = 0.0f;
    const InGameData* data = Data();
    at.x += moveDir * GameDeltaTime() * (data ? data->sideSpeed : 7.0f);
    playerTransform->SetPosition(at);
    if (!inputManager || inputManager->centerLine.empty()) return;
    std::vector<Vector3>& line = inputManager->centerLine;
    // Point 0 must be set first, because the trailing points follow it and the touch input takes
    // over its position.
    line.front() = at;
    FollowCenterLine(line, engine::Time::deltaTime() * moveLerpTime);
    if (InputTouch* touch = inputManager->GetInputTouch()) touch->currentPosition = line.front();
}

void AutoModeController::AutoMove() {
    const Vector3 me = Steering();
    if (Vector3 shot; FindPredictiveDangerousBullet(0.6f, 0.4f, shot)) {
        MoveWithDirection(shot.x > me.x ? -1.0f : 1.0f);
        return;
    }
    const auto& enemys = UnitManager::Instance().enemys;
    // IsDangerousEnemy turns null away, so an enemy that passes can be dereferenced. A boss in its
    // jump is left out.
    const auto threatening = [](const Enemy* enemy) { return IsDangerousEnemy(enemy) && !IsJumpingBoss(enemy); };
    int left = 0;
    int right = 0;
    for (const engine::Ref<Enemy>& entry : enemys) {
        const Enemy* enemy = entry.get();
        if (!threatening(enemy)) continue;
        const Vector3 at = enemy->MyPosition();
        // The limit in all directions grows with the falls; the sideways one is fixed. With the
        // defaults of 2.5 and 3, the sideways test cuts in only from two falls on, when the first
        // limit is 3.1.
        if (Vector3::Distance(at, me) >= GetDynamicAvoidDistance(enemy->enemyData.enemyIndex) ||
            Mathf::Abs(at.x - me.x) >= avoidValue)
            continue;
        if (at.x < me.x) {
            ++left;
        } else {
            ++right;
        }
    }
    // Steps to the side with fewer threats: two left and one right gives a step right. An enemy at
    // the same x was counted as right.
    if (left + right > 0) {
        // A tie steps right.
        MoveWithDirection(left < right ? -1.0f : 1.0f);
        return;
    }
    Vector3 target;
    bool hasTarget = false;
    const engine::Transform* rescue = FindNearestRescueUnit();
    if (rescue && rescue->position().y < RescueHeight) {
        const Vector3 r = rescue->position();
        const bool guarded = std::any_of(enemys.begin(), enemys.end(), [&](const engine::Ref<Enemy>& entry) {
            const Enemy* enemy = entry.get();
            if (!threatening(enemy)) return false;
            const Vector3 at = enemy->MyPosition();
            const float reach = enemy->enemyData.moveType == MoveType::Straight ? GuardStraight : GuardOther;
            return Mathf::Abs(r.x - at.x) < reach && Vector3::Distance(r, at) < GuardDistance;
        });
        // A guarded cage is given up for the nearest enemy; if none is active, there is no step
        // this frame.
        if (guarded) {
            const Enemy* nearest = FindNearestEnemy();
            if (!nearest) return;
            target = nearest->MyPosition();
        } else {
            target = r;
            const float d = Vector3::Distance(me, r);
            InGameData* data = Data();
            // At distance 3 with 30% of the gauge and no dash running, this asks for one; at
            // distance 5 it just steps sideways.
            if (data && d > RescueDashMin && d < RescueDashMax && GaugeShare(*data) > DashShare && !data->booster)
                data->SetBooster(true);
        }
        hasTarget = true;
    }
    if (!hasTarget) {
        const Enemy* nearest = FindNearestEnemy();
        if (!nearest) return;
        target = nearest->MyPosition();
    }
    // Just the sign of the offset counts: a full step each time, to the right when x is equal.
    MoveWithDirection(target.x - me.x >= 0.0f ? 1.0f : -1.0f);
}

void AutoModeController::AutoBooster() {
    InGameData* data = Data();
    if (!data) return;
    const float r = GaugeShare(*data);
    // Handles whose enemy is gone (an earlier battle's) are no enemies.
    const auto& enemys = UnitManager::Instance().enemys;
    const int n = static_cast<int>(std::count_if(enemys.begin(), enemys.end(), [](const auto& e) { return e.get(); }));
    // At 10% of the gauge neither branch applies, so a running dash continues and a new one has to
    // wait. The second branch ends a dash whoever asked for it.
    if (r > DashShare && !data->booster && n >= enemyCountThreshold) {
        isAutoBooster = true;
        data->SetBooster(true);
    } else if (data->booster && r < DashEndShare) {
        isAutoBooster = false;
        data->SetBooster(false);
    }
}
