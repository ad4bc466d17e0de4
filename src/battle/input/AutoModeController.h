#pragma once

#include "battle/attack/IAttackPool.h"
#include "battle/loot/IRescueManager.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <map>

class Enemy;
class InputManager;

// Auto play: while it is switched on and no finger touches the screen, it steps the control point
// of the centre line left or right each frame, dodging predicted enemy shots first, then stepping
// away from dangerous enemies, then heading for a caged unit to rescue or for the nearest enemy;
// it asks for a dash when the field is crowded. It also sets the battle's engine speed. The switch
// and the speed are process-wide, so both last from battle to battle.
class AutoModeController : public engine::Component {
public:
    // Auto dash from this many enemies on the field.
    int enemyCountThreshold = 4;
    // The steering object auto play moves; its position becomes centre point 0.
    engine::Ref<engine::Transform> playerTransform;
    engine::Ref<engine::Toggle> autoModeToggle;
    engine::Ref<engine::Text> speedModeText;
    // How fast the trailing points follow.
    float moveLerpTime = 1.0f;
    engine::Ref<InputManager> inputManager;
    // The caged units and the live enemy shots; found in the scene when not wired.
    engine::Ref<IRescueManager> rescueManager;
    engine::Ref<IAttackPool> attackPool;
    // Sideways reach and base distance of the enemy threat test.
    float avoidValue = 3.0f;
    float dangerEngageDistance = 2.5f;
    // Squad falls counted per enemy kind.
    std::map<int, int> dangerDeathLog;
    // Auto play has asked for the current dash.
    bool isAutoBooster = false;

    void Start() override;
    void Update() override;

    // The speed button: 1.5 becomes 1, 1.25 becomes 1.5, anything else 1.25.
    void SpeedMode();
    // The switch follows the toggle.
    void ToggleAutoMode();
    void RegisterDeathFromDanger(const Enemy& enemy);
    static bool IsDangerousEnemy(const Enemy* enemy);
    static bool IsJumpingBoss(const Enemy* enemy);
    float GetDynamicAvoidDistance(int enemyIndex) const;
    // The enemy shot that threatens the steering object soonest: the one whose point predicted
    // `predictionTime` ahead lies below the object and within `dangerThreshold` sideways.
    bool FindPredictiveDangerousBullet(float predictionTime, float dangerThreshold, engine::Vector3& shot);
    // The active caged unit nearest to the steering object, or none.
    const engine::Transform* FindNearestRescueUnit();
    // The active enemy nearest to the steering object, or none.
    Enemy* FindNearestEnemy() const;
    // One step of the steering object along x: -1 left, 1 right, 0 none.
    void MoveWithDirection(float moveDir);
    void AutoMove();
    void AutoBooster();

private:
    engine::Vector3 Steering() const;
    void ShowSpeed();
};
