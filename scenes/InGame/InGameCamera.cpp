/*
 * Builds the battle camera with its screen filters and dash particles, then a separate weather
 * object that controls those filters. The camera comes first because the weather keeps pointers to
 * the filters on it. The two finished components are left in `parts` for the other builders.
 */
#include "battle/field/CameraEffect.h"
#include "battle/field/CameraSetting.h"
#include "battle/field/Weather.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBlizzardFilter.h"
#include "engine/render/CameraColorFilter.h"
#include "engine/render/CameraRainFilter.h"
#include "engine/render/ParticleSystem.h"
#include "scenes/InGame/InGameParts.h"

#include <array>

namespace {

using engine::GameObject;

// The six weather effect objects under the weather object, by child number.
constexpr std::array<const char*, 6> WeatherEffects{"Snow", "Leaves", "Fog", "Fireflies", "Ash", "Petals"};

// Adds a filter that has no effect until someone enables it through the returned pointer.
template <class Filter> Filter* SwitchedOff(GameObject* camera) {
    auto* filter = camera->AddComponent<Filter>();
    filter->SetEnabled(false);
    return filter;
}

} // namespace

void BuildInGameCamera(InGameParts& parts) {
    GameObject* object = GameObject::Create("Main Camera");
    object->tag = "MainCamera";
    auto* camera = object->AddComponent<engine::Camera>();
    camera->backgroundColor = {0.1f, 0.12f, 0.1f, 1.0f};
    auto* colour = SwitchedOff<engine::CameraColorFilter>(object);
    auto* rain = SwitchedOff<engine::CameraRainFilter>(object);
    auto* blizzard = SwitchedOff<engine::CameraBlizzardFilter>(object);
    object->AddComponent<CameraEffect>();
    auto* setting = object->AddComponent<CameraSetting>();
    setting->_camera = camera;
    // A child of the camera, so the particles travel with the view; they stay still until started.
    auto* dash = GameObject::Create("DashEffect", object->transform())->AddComponent<engine::ParticleSystem>();
    dash->playOnAwake = false;
    setting->dashEffect = dash;
    parts.camera = setting;

    GameObject* weatherObject = GameObject::Create("Weather");
    auto* weather = weatherObject->AddComponent<Weather>();
    weather->rain_Pro = rain;
    weather->preFilters = colour;
    weather->blizzard = blizzard;
    // The array order fixes the child numbers, Snow 0 to Petals 5. Reordering the names would make
    // a given number show a different effect.
    for (const char* effect : WeatherEffects) {
        GameObject* child = GameObject::Create(effect, weatherObject->transform());
        child->AddComponent<engine::ParticleSystem>();
        child->SetActive(false);
    }
    parts.weather = weather;
}
