/*
 * Holds the input source, at first a ScriptedInput, and samples it into the state on each OnInput.
 */
#include "engine/input/InputSystem.h"

#include "engine/core/Time.h"

namespace engine {

InputSystem::InputSystem() {
    auto headless = std::make_unique<ScriptedInput>();
    scripted = headless.get();
    source = std::move(headless);
}

InputSystem& InputSystem::Current() {
    return Engine::Current().Module<InputSystem>();
}

void InputSystem::SetSource(std::unique_ptr<InputSource> next) {
    if (!next) return;
    // scripted only points into what source owns, and is null for other source types.
    scripted = dynamic_cast<ScriptedInput*>(next.get());
    source = std::move(next);
}

void InputSystem::OnInput() {
    now.Sample(source->Read(Time::frameCount()));
}

} // namespace engine
