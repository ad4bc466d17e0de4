/*
 * Puts the engine on a fixed time step with font-measured texts.
 */
#include "engine/backend/HeadlessBackend.h"

#include "engine/core/Engine.h"

namespace engine {

void HeadlessBackend::Attach(Engine& engine) {
    engine.SetFixedStep(FrameStep);
    MeasureTextsWithFonts(engine);
}

} // namespace engine
