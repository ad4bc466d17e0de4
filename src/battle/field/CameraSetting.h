#pragma once

#include "common/SingletonOBJ.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"

// The battle camera: fitted at creation so that the field is always 9.995 units wide, zoomed in
// slightly while the squad dashes, shaken when something heavy lands or a squad unit falls, and the
// screen point of the squad's line recorded for the touch controls. It sits on the camera's object:
// the shake moves this object, the zooms the camera's. Shake and zoom count the engine's frame
// time, so they run while the game clock is held.
class CameraSetting : public SingletonOBJ<CameraSetting> {
public:
    static constexpr float targetWidth = 9.995f;
    // The world point of the squad's line whose screen point the touch controls read.
    static constexpr engine::Vector3 UnitStartWorldPoint{0.0f, -6.0f, -10.0f};

    // The camera's object when not wired.
    engine::Ref<engine::Camera> _camera;
    float orthographicSize = 0.0f;
    engine::Vector3 orthographicSizePosition;
    float dashOrthographicSize = 0.0f;
    engine::Vector3 dashOrthographicSizePosition;
    // Rest position of the shake.
    engine::Vector3 originPosition;
    engine::Vector3 unitStartWorldScreenPositions;
    engine::Vector3 ScreenSize;
    float shakeAmount = 0.2f;
    float shakeTime = 0.1f;
    // Decay factor and strength left of the running shake.
    float shakeTIme = 0.0f;
    float shakeAMount = 0.0f;
    // 0 idle, 1 shaking, 2 settling back.
    int shakeOn = 0;
    // The speed lines played during a dash.
    engine::Ref<engine::ParticleSystem> dashEffect;
    engine::RoutineHandle zoomRoutine;
    // A zoom takes 1 / cameraSpeed seconds.
    float cameraSpeed = 10.0f;

    // Fits the camera to the screen. The values are fixed here; a later change of screen size is
    // not followed.
    void Awake() override;
    void Start() override;
    // The shake.
    void Update() override;

    // Records the screen point of the squad's line once the main camera shows it above the bottom.
    engine::Routine GetWorldScreenPosition();
    // The default shake (an enemy's jump landing).
    void SetShake();
    // A shake of a given decay factor and strength (a squad unit falls: 0.4, 0.2).
    void SetShake(float time, float amount);
    // Replaces a running zoom with the zoom into the dash view (true) or back to the normal view.
    void SetDashCamera(bool isDash);
    engine::Routine DashCamera();
    engine::Routine OriginCamera();

private:
    engine::Routine Zoom(float toSize, engine::Vector3 toPosition, bool isDash);
};
