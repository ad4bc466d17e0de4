#pragma once

#include "engine/core/Component.h"

#include <array>
#include <string_view>

namespace engine {

// A full-screen colour grading on a camera: which preset look, mixed in by `fade` (0 none, 1 full).
// Only its state is kept; the desktop backend tints the frame with it.
class CameraColorFilter : public Component {
public:
    static constexpr int PresetCount = 32;
    // The presets' names, by number.
    static constexpr std::array<std::string_view, PresetCount> presetNames{
        "Default", "Warm",    "Cool",     "Sepia",  "Faded", "Dusk",      "Dawn",   "Noir",
        "Vivid",   "Pastel",  "Autumn",   "Spring", "Night", "Desert",    "Forest", "Ocean",
        "Ember",   "Frost",   "Twilight", "Golden", "Mist",  "Storm",     "Retro",  "Neon",
        "Bleach",  "Crimson", "Emerald",  "Violet", "Amber", "Moonlight", "Ash",    "Inverse"};

    int preset = 0;
    float fade = 1;

    // The name of a preset number; empty for a number outside the presets.
    static std::string_view PresetName(int number) {
        return number >= 0 && number < PresetCount ? presetNames[static_cast<std::size_t>(number)] : std::string_view{};
    }
};

} // namespace engine
