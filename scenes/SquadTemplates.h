#pragma once

#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/Camera.h"

#include <memory>
#include <string>
#include <vector>

class MIniInGameInfo;

// The squad member's templates, shared by the battle's squad pool and the lobby's unit preview.
class SquadTemplates {
public:
    SquadTemplates() = delete;

    using AnimationSets = std::vector<std::shared_ptr<const engine::AnimatorController>>;

    // A squad member on physics layer 6, tagged "Player", with its trigger collider: child 0 the
    // drawn body (sprite and animator with the flags "Run" and "Death"), child 1 the shot origin,
    // then its effect marks and particle effects, all hidden.
    static engine::Template Unit();
    // The skill gauge above a unit, for a world-space canvas: a dark bar whose child 0 is the fill.
    static engine::Template Gauge();
    // One animation set per hero index and per normal-unit index.
    static AnimationSets HeroAnimations();
    static AnimationSets NormalAnimations();
    // The lobby's one-unit battle preview under `parent`: the preview unit, its gauge on a field
    // canvas drawn by `camera`, and the animation sets; the screen that embeds it calls PlayerActive.
    static MIniInGameInfo* Preview(engine::Transform* parent, engine::Camera* camera);
    // The lobby's preview in a small battle world of its own at `at` (world units, far from the
    // lobby's canvases and from any other preview world): the preview with its own attack pool and
    // manager, effects, buffs and synergy, and a camera that draws the world into a render texture
    // the size of the rectangle `view`, which a raw image on `view` shows. The world is built hidden
    // (camera and objects inactive, so that it costs nothing); the screen shows it with its page.
    static MIniInGameInfo* PreviewWorld(engine::GameObject& view, engine::Vector3 at);
    // A canvas in the field, drawn by `camera`, for the units' skill gauges.
    static engine::GameObject* GaugeCanvas(const std::string& name, engine::Camera* camera,
                                           engine::Transform* parent = nullptr);
};
