/*
 * Finds the Display module belonging to whichever engine is current.
 */
#include "engine/render/Display.h"

namespace engine {

Display& Display::Current() {
    return Engine::Current().Module<Display>();
}

} // namespace engine
