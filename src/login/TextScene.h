#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

// The network test scene's component: exercises the server client without the intro and login
// screens. It logs in (with the stored token, else as a new guest) and posts an experience gain of
// 100; no status request, no download. No scene change leads to it; it runs when its scene is opened.
class TextScene : public engine::Component {
public:
    static constexpr int ExperienceGain = 100;

    void Start() override;

private:
    engine::Routine Run();
};
