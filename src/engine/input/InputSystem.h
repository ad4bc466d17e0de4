#pragma once

#include "engine/core/Engine.h"
#include "engine/input/InputState.h"
#include "engine/input/ScriptedInput.h"

#include <memory>

namespace engine {

// One engine's input: sampled once per frame in the input step from its source (headless: a
// script that tests write).
class InputSystem : public EngineModule {
public:
    InputSystem();

    static InputSystem& Current();

    const InputState& state() const { return now; }
    // The headless script; none while another source is installed.
    ScriptedInput* script() { return scripted; }
    void SetSource(std::unique_ptr<InputSource> source);

    void OnInput() override;

private:
    std::unique_ptr<InputSource> source;
    ScriptedInput* scripted = nullptr;
    InputState now;
};

} // namespace engine
