#include "engine/backend/Backend.h"

#include "engine/core/Engine.h"

namespace engine {

int Backend::Run(Engine& engine, int frames) {
    int ran = 0;
    while (!engine.hasQuit() && (frames < 0 || ran < frames) && WaitForFrame()) {
        engine.Tick();
        ++ran;
    }
    return ran;
}

} // namespace engine
