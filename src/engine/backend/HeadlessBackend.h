#pragma once

#include "engine/backend/Backend.h"

namespace engine {

// No window: the fixed 1/60 s frame step, the scripted input and the recording sound the engine
// starts with; frames run as fast as they can. Texts are measured with the fonts that screenshots
// draw them with.
class HeadlessBackend : public Backend {
public:
    static constexpr float FrameStep = 1.0f / 60.0f;

    void Attach(Engine& engine) override;
    bool WaitForFrame() override { return true; }
};

} // namespace engine
