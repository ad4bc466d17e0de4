#pragma once

#include "engine/core/Component.h"
#include "login/LoginVoicePatch.h"

// The login scene's voice download while no patch package is plugged in: nothing to download. On
// its creation it hides the progress text and the bar's frame, reveals the play button's parent as
// a finished download does, and switches its own object off.
class NoVoicePatch : public engine::Component {
public:
    LoginPatchView view;

    void Awake() override;
};
