#pragma once

#include "common/SingletonOBJ.h"
#include "engine/core/Ref.h"
#include "engine/render/CameraBlizzardFilter.h"
#include "engine/render/CameraColorFilter.h"
#include "engine/render/CameraRainFilter.h"

#include <string>

// The weather look of a stage: rain, a colour grading, or one of six effect objects (the children
// of this object), chosen from the stage row or at random by weight; and the blizzard filter that
// the run state switches while blizzard enemies act.
class Weather : public SingletonOBJ<Weather> {
public:
    static constexpr int RandomWeather = -1;
    // The looks the weighted pick chooses among (indexes 0 to 16); 17 and 18 come only from a row.
    static constexpr int WeightedCount = 17;

    engine::Ref<engine::CameraRainFilter> rain_Pro;
    engine::Ref<engine::CameraColorFilter> preFilters;
    engine::Ref<engine::CameraBlizzardFilter> blizzard;
    // The weather chosen, and the one before it; -1 before keeps the weather switched off.
    int currentIndex = 0;
    int previousIndex = RandomWeather;

    // Chooses the stage's weather: the row's weather index, or a weighted pick for -1.
    void Start() override;

    // Applies (or removes) the chosen look and, when turning on, picks the next one. Nothing while
    // the weather is switched off.
    void SetWeather(bool isOn);
    // "Blizzard" switches the blizzard filter; any other name does nothing.
    void SetCameraEffect(const std::string& name, bool ison);

    // The weighted pick over the looks 0 to 16.
    static int RandomIndex();

private:
    void Apply(int index, bool isOn);
};
