/*
 * Runs the engine frame by frame and sets up its text measuring. Quitting and the frame limit are
 * checked before the wait, so a finished run does not wait again.
 */
#include "engine/backend/Backend.h"

#include "engine/backend/FontTextMetrics.h"
#include "engine/core/Engine.h"
#include "engine/ui/UISystem.h"

#include <memory>

namespace engine {

int Backend::Run(Engine& engine, int frames) {
    int ran = 0;
    while (!engine.hasQuit() && (frames < 0 || ran < frames) && WaitForFrame()) {
        engine.Tick();
        ++ran;
    }
    return ran;
}

void Backend::MeasureTextsWithFonts(Engine& engine) {
    engine.Module<UISystem>().SetTextMetrics(std::make_shared<FontTextMetrics>());
}

} // namespace engine
