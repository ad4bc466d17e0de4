/*
 * Checks how a stage's weather is chosen and shown. Each test places a weather object with three
 * camera filters and six hidden effect children, lets one step run its start, and then switches it
 * on. The weather index comes from the stage row, or from a weighted draw when the row says -1,
 * and selects a filter, a colour preset or an effect child. Switching on also moves the current
 * index to the previous one and draws the next.
 */
#include "BattleTest.h"

#include "battle/field/Weather.h"
#include "engine/render/CameraBlizzardFilter.h"
#include "engine/render/CameraColorFilter.h"
#include "engine/render/CameraRainFilter.h"

#include <map>

namespace battle_WeatherTest {

namespace {

using battle::test::BattleTest;
using engine::GameObject;

class WeatherTest : public BattleTest {
protected:
    Weather& Place(int rowWeather) {
        // The row is written before the component exists, because the weather takes its index from
        // it during the step at the end.
        Row(StageType::CampaignStage).mapWeatherIndex = rowWeather;
        GameObject* camera = GameObject::Create("Camera");
        rain = camera->AddComponent<engine::CameraRainFilter>();
        colour = camera->AddComponent<engine::CameraColorFilter>();
        blizzard = camera->AddComponent<engine::CameraBlizzardFilter>();
        // The filters start disabled and the effect children hidden, so whatever is on later was
        // switched on by the weather.
        for (engine::Component* filter : std::initializer_list<engine::Component*>{rain, colour, blizzard})
            filter->SetEnabled(false);
        GameObject* object = GameObject::Create("Weather");
        auto* weather = object->AddComponent<Weather>();
        weather->rain_Pro = rain;
        weather->preFilters = colour;
        weather->blizzard = blizzard;
        for (int child = 0; child < 6; ++child)
            GameObject::Create("Effect" + std::to_string(child), object->transform())->SetActive(false);
        world.Step();
        return *weather;
    }
    bool ChildShown(const Weather& weather, int child) const {
        return weather.transform()->GetChild(child)->gameObject()->activeSelf();
    }

    // Each Place overwrites these three pointers, so a test that places twice has to destroy the
    // old camera before it loses track of it.
    engine::CameraRainFilter* rain = nullptr;
    engine::CameraColorFilter* colour = nullptr;
    engine::CameraBlizzardFilter* blizzard = nullptr;
};

TEST_F(WeatherTest, TheRowsWeatherShowsWhenSwitchedOnAndTheNextIsDrawn) {
    Weather& weather = Place(14);
    EXPECT_EQ(weather.currentIndex, 14);
    weather.SetWeather(true);
    EXPECT_TRUE(ChildShown(weather, 1));
    EXPECT_EQ(weather.previousIndex, 14);
    EXPECT_GE(weather.currentIndex, 0);
    EXPECT_LT(weather.currentIndex, Weather::WeightedCount);
}

TEST_F(WeatherTest, EachLookSwitchesItsFilterOrEffectObject) {
    struct Case {
        int index;
        int preset;
        float fade;
        int child;
    };
    // A -1 means that nothing is expected from that column: index 0 switches the rain filter
    // alone, index 18 shows child 5 alone, and the others set a colour preset.
    for (const Case& c : {Case{0, -1, -1.0f, -1}, Case{1, 0, 0.25f, -1}, Case{3, 3, 1.0f, -1}, Case{12, 27, 1.0f, -1},
                          Case{11, 18, 0.3f, -1}, Case{18, -1, -1.0f, 5}}) {
        SCOPED_TRACE(c.index);
        Weather& weather = Place(c.index);
        // Case 1 expects this same 0.25 back, while the looks of 3 and 12 end at 1 and that of 11
        // at 0.3.
        colour->fade = 0.25f;
        weather.SetWeather(true);
        EXPECT_EQ(rain->enabled(), c.index == 0);
        if (c.preset >= 0) {
            EXPECT_TRUE(colour->enabled());
            EXPECT_EQ(colour->preset, c.preset);
            EXPECT_FLOAT_EQ(colour->fade, c.fade);
        }
        for (int child = 0; child < 6; ++child)
            EXPECT_EQ(ChildShown(weather, child), child == c.child) << "child " << child;
        // The step carries out both removals before the next case places its own weather and
        // camera.
        engine::Destroy(weather.gameObject());
        engine::Destroy(rain->gameObject());
        world.Step();
    }
}

TEST_F(WeatherTest, ARandomWeatherIsTheForestEffectInFortyFourPercentOfStages) {
    std::map<int, int> counts;
    constexpr int Draws = 20000;
    for (int i = 0; i < Draws; ++i)
        ++counts[Weather::RandomIndex()];
    // Over 20000 draws a share of 0.44 has a standard deviation of about 0.0035. The tolerance of
    // 0.012 is more than three of those and accepts 8560 to 9040 hits.
    EXPECT_NEAR(static_cast<double>(counts[14]) / Draws, 0.44, 0.012);
    EXPECT_NEAR(static_cast<double>(counts[0]) / Draws, 0.12, 0.01);
    EXPECT_EQ(counts.count(17) + counts.count(18), 0u) << "the last two come only from a stage row";
    Weather& weather = Place(-1);
    EXPECT_GE(weather.currentIndex, 0);
    EXPECT_LT(weather.currentIndex, Weather::WeightedCount);
}

TEST_F(WeatherTest, TheBlizzardFilterFollowsTheLastSwitch) {
    Weather& weather = Place(14);
    weather.SetCameraEffect("Blizzard", true);
    weather.SetCameraEffect("Blizzard", true);
    // One switch off undoes two switches on, so the calls are not counted against each other.
    weather.SetCameraEffect("Blizzard", false);
    EXPECT_FALSE(blizzard->enabled());
    weather.SetCameraEffect("Rain", true);
    EXPECT_FALSE(blizzard->enabled());
    EXPECT_FALSE(rain->enabled());
}

TEST_F(WeatherTest, AWeatherSwitchedOffStaysOff) {
    Weather& weather = Place(14);
    // RandomWeather as the previous index marks the weather as switched off; SetWeather(true) then
    // shows no effect and draws no new index.
    weather.previousIndex = Weather::RandomWeather;
    weather.SetWeather(true);
    EXPECT_FALSE(ChildShown(weather, 1));
    EXPECT_EQ(weather.currentIndex, 14);
}

} // namespace

} // namespace battle_WeatherTest
