/*
 * Awake derives a normal and a dash view from the screen's shape. SetShake arms a shake that
 * Update plays out in two phases, jittering first and then easing back to originPosition.
 * SetDashCamera starts a Zoom coroutine in either direction after stopping the one before, so two
 * zooms do not compete for the camera. The coroutine begun in Start polls until the squad's line
 * has a usable screen point.
 */
#include "battle/field/CameraSetting.h"

#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"

#include <cmath>

namespace {

using engine::Vector3;

// Spherical interpolation of two points as directions from the origin, with their lengths blended
// linearly: the settling shake swings back to the rest position along an arc.
Vector3 Slerp(const Vector3& from, const Vector3& to, float t) {
    t = engine::Mathf::Clamp01(t);
    const float fromLength = from.magnitude(), toLength = to.magnitude();
    // A point at the origin has no direction, so a straight blend avoids dividing by its length.
    if (fromLength <= 1e-6f || toLength <= 1e-6f) return Vector3::Lerp(from, to, t);
    const Vector3 a = from / fromLength, b = to / toLength;
    // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN.
    const float dot = engine::Mathf::Clamp(Vector3::Dot(a, b), -1.0f, 1.0f);
    const float theta = std::acos(dot) * t;
    // The part of b at right angles to a; it vanishes when the two are parallel or opposite, and
    // then a's direction is kept.
    const Vector3 across = b - a * dot;
    const float acrossLength = across.magnitude();
    const Vector3 direction =
        acrossLength <= 1e-6f ? a : a * std::cos(theta) + (across / acrossLength) * std::sin(theta);
    return direction * engine::Mathf::Lerp(fromLength, toLength, t);
}

} // namespace

void CameraSetting::Awake() {
    if (!_camera) _camera = GetComponent<engine::Camera>();
    // Half the view height that makes the view targetWidth wide: a 1080 x 1920 screen gives 1920 *
    // 9.995 / 1080 * 0.5 = 8.884.
    const float s =
        static_cast<float>(engine::Screen::height()) * targetWidth / static_cast<float>(engine::Screen::width()) * 0.5f;
    orthographicSize = s;
    // A centre at half the size minus 5 holds world height -5 a quarter of the way up the screen
    // in both views.
    orthographicSizePosition = {0.0f, s * 0.5f - 5.0f, -10.0f};
    dashOrthographicSize = s * 0.9f;
    dashOrthographicSizePosition = {0.0f, s * 0.9f * 0.5f - 5.0f, -10.0f};
    if (engine::Camera* camera = _camera.get()) {
        camera->orthographicSize = s;
        camera->transform()->SetPosition(orthographicSizePosition);
        originPosition = camera->transform()->position();
    } else {
        originPosition = transform()->position();
    }
    // Overrides the member's initial 0.2, so the default shake starts at 0.05 and, losing 0.1 a
    // second, lasts half a second.
    shakeAmount = 0.05f;
    if (transform()->childCount() > 0) {
        engine::Transform* anchor = transform()->GetChild(0);
        if (anchor->childCount() > 3) anchor->GetChild(3)->SetLocalPosition({0.0f, s, 0.0f});
    }
}

void CameraSetting::Start() {
    StartCoroutine(GetWorldScreenPosition());
}

engine::Routine CameraSetting::GetWorldScreenPosition() {
    while (unitStartWorldScreenPositions.y <= 0.0f) {
        if (const engine::Camera* camera = engine::Camera::main())
            unitStartWorldScreenPositions = camera->WorldToScreenPoint(UnitStartWorldPoint);
        co_await engine::NextFrame{};
    }
    ScreenSize = {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()), 0.0f};
}

void CameraSetting::Update() {
    if (shakeAMount < 0.0f) return;
    engine::Transform* self = transform();
    const float frame = engine::Time::deltaTime();
    if (shakeOn == 1) {
        // Each kick adds to the position the last one left, so the object can wander; phase 2
        // brings it back.
        self->SetPosition(self->position() + self->up() * engine::Random::Range(-1.0f, 1.0f) * shakeAMount);
        shakeAMount -= frame * shakeTIme;
        if (shakeAMount <= 0.0f) {
            // The strength field now serves as a one-second countdown for the settling.
            shakeAMount = 1.0f;
            shakeOn = 2;
        }
    } else if (shakeOn == 2) {
        self->SetPosition(Slerp(self->position(), originPosition, 1.0f - shakeAMount));
        shakeAMount -= frame;
        if (shakeAMount <= 0.0f) {
            self->SetPosition(originPosition);
            shakeOn = 0;
        }
    }
}

void CameraSetting::SetShake() {
    SetShake(shakeTime, shakeAmount);
}

void CameraSetting::SetShake(float time, float amount) {
    shakeTIme = time;
    shakeAMount = amount;
    shakeOn = 1;
}

void CameraSetting::SetDashCamera(bool isDash) {
    if (zoomRoutine.IsRunning()) zoomRoutine.Stop();
    zoomRoutine = StartCoroutine(isDash ? DashCamera() : OriginCamera());
}

engine::Routine CameraSetting::DashCamera() {
    return Zoom(dashOrthographicSize, dashOrthographicSizePosition, true);
}

engine::Routine CameraSetting::OriginCamera() {
    return Zoom(orthographicSize, orthographicSizePosition, false);
}

engine::Routine CameraSetting::Zoom(float toSize, Vector3 toPosition, bool isDash) {
    const engine::Ref<engine::Camera> camera = _camera;
    if (!camera) co_return;
    // Starting from the current view lets a zoom that cuts another short carry on without a jump.
    const float fromSize = camera->orthographicSize;
    const Vector3 fromPosition = camera->transform()->position();
    if (isDash && dashEffect) dashEffect->Play();
    for (float t = 0.0f; t < 1.0f;) {
        t += engine::Time::deltaTime() * cameraSpeed;
        const float at = engine::Mathf::Clamp01(t);
        camera->orthographicSize = engine::Mathf::Lerp(fromSize, toSize, at);
        camera->transform()->SetPosition(Vector3::Lerp(fromPosition, toPosition, at));
        co_await engine::NextFrame{};
        // The camera may have been destroyed during the wait.
        if (!camera) co_return;
    }
    camera->orthographicSize = toSize;
    camera->transform()->SetPosition(toPosition);
    if (!isDash && dashEffect) dashEffect->Stop();
}
