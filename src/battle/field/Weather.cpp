/*
 * Turns one number into a look and switches that look on or off. Start takes the number from the
 * chosen stage row or from the weighted pick, SetWeather later passes it to Apply, and Apply reads
 * the table row and drives the rain filter, the colour filter or a child object. SetWeather needs
 * Start to have run first, because the starting value of previousIndex blocks it.
 */
#include "battle/field/Weather.h"

#include "battle/flow/StageRow.h"
#include "common/MathfGraph.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <array>

namespace {

enum class Look { Rain, Colour, EffectObject };

struct WeatherLook {
    Look look;
    // The colour preset, or the child number of the effect object.
    int number;
    // The colour filter's fade strength; below 0 the fade is left as it is.
    float fade;
    int weight;
};

// A look's index is its position here and stage rows refer to it, so reordering changes the
// weather of those stages. The weights of indexes 0 to 16 add up to 100, so 44 means 44 parts in
// 100.
constexpr std::array<WeatherLook, 19> Looks{{
    {Look::Rain, 0, -1.0f, 12},        {Look::Colour, 0, -1.0f, 10},      {Look::Colour, 2, 0.7f, 1},
    {Look::Colour, 3, 1.0f, 1},        {Look::Colour, 5, 0.7f, 1},        {Look::Colour, 7, 0.5f, 1},
    {Look::Colour, 10, 0.3f, 1},       {Look::Colour, 12, 0.3f, 1},       {Look::Colour, 14, 0.7f, 1},
    {Look::Colour, 15, 0.7f, 1},       {Look::Colour, 16, 1.0f, 1},       {Look::Colour, 18, 0.3f, 5},
    {Look::Colour, 27, 1.0f, 5},       {Look::EffectObject, 0, -1.0f, 5}, {Look::EffectObject, 1, -1.0f, 44},
    {Look::EffectObject, 2, -1.0f, 5}, {Look::EffectObject, 3, -1.0f, 5}, {Look::EffectObject, 4, -1.0f, 0},
    {Look::EffectObject, 5, -1.0f, 0},
}};

// Copied from the table at compile time, so a weight is edited in one place.
constexpr std::array<int, Weather::WeightedCount> Weights = [] {
    std::array<int, Weather::WeightedCount> weights{};
    for (std::size_t i = 0; i < weights.size(); ++i)
        weights[i] = Looks[i].weight;
    return weights;
}();

} // namespace

int Weather::RandomIndex() {
    return MathfGraph::RandPattenValue(std::span<const int>(Weights));
}

void Weather::Start() {
    const StageInfo* row = StageRow::Chosen();
    int index = row ? row->mapWeatherIndex : RandomWeather;
    if (index == RandomWeather) index = RandomIndex();
    // This replaces the initial -1 with the old currentIndex, 0 on the first run, which unblocks
    // SetWeather.
    previousIndex = currentIndex;
    currentIndex = index;
}

void Weather::SetWeather(bool isOn) {
    if (previousIndex == RandomWeather) return;
    Apply(currentIndex, isOn);
    if (!isOn) return;
    previousIndex = currentIndex;
    currentIndex = RandomIndex();
}

void Weather::Apply(int index, bool isOn) {
    // A number outside the table changes nothing on screen.
    if (index < 0 || index >= static_cast<int>(Looks.size())) return;
    const WeatherLook& look = Looks[static_cast<std::size_t>(index)];
    switch (look.look) {
    case Look::Rain:
        if (rain_Pro) rain_Pro->SetEnabled(isOn);
        break;
    case Look::Colour:
        if (!preFilters) break;
        preFilters->SetEnabled(isOn);
        preFilters->preset = look.number;
        if (look.fade >= 0.0f) preFilters->fade = look.fade;
        break;
    case Look::EffectObject:
        if (look.number < transform()->childCount()) transform()->GetChild(look.number)->gameObject()->SetActive(isOn);
        break;
    }
}

void Weather::SetCameraEffect(const std::string& name, bool ison) {
    if (name == "Blizzard" && blizzard) blizzard->SetEnabled(ison);
}
