#pragma once

#include "Runtime/Tween/KesTween.h"
#include "Runtime/Tween/Tween.h"
#include "Runtime/Tween/TweenPool.h"
#include "Runtime/UIFlow/TestCanvas.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "support/TestWorld.h"
#include "support/UiDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

// A test world with an overlay canvas for the framework's widgets, and a finger to press them.
class WidgetTest : public testing::Test {
protected:
    WidgetTest() { engine::Debug::SetEcho(false); }
    ~WidgetTest() override { engine::Debug::SetEcho(true); }

    // An object under the canvas that is set up while inactive, so that its components are created
    // with the settings an editor would have saved, then shown.
    engine::GameObject* Build(const std::string& name, const std::function<void(engine::GameObject&)>& setUp,
                              engine::Vector2 centre = {0, 0}, engine::Vector2 size = {300, 150}) {
        engine::GameObject* object = test_canvas::Rect(name, canvas, centre, size);
        object->SetActive(false);
        setUp(*object);
        object->SetActive(true);
        return object;
    }

    // An image with a button of type B on it, set up by `setUp` before it is created.
    template <class B = engine::Button>
    B* MakeButton(const std::string& name, engine::Vector2 centre = {0, 0},
                  const std::function<void(B&)>& setUp = nullptr) {
        B* button = nullptr;
        Build(
            name,
            [&](engine::GameObject& object) {
                auto* image = object.AddComponent<engine::Image>();
                button = object.AddComponent<B>();
                button->targetGraphic = image;
                if (setUp) setUp(*button);
            },
            centre);
        return button;
    }

    // The tweens playing in the default pool.
    static int PlayingTweens() {
        const auto& tweens = KesUtil::Tween::KesTween::DefaultPool().TweenList();
        return static_cast<int>(std::count_if(tweens.begin(), tweens.end(), [](const auto& t) { return t->IsPlaying(); }));
    }

    // Frames of 1/60 s for the seconds.
    void Seconds(float seconds) { world.Step(static_cast<int>(std::lround(seconds * 60))); }

    engine::test::TestWorld world;
    engine::Transform* canvas = test_canvas::MakeCanvas();
    engine::test::UiDriver finger{[this](int frames) { world.Step(frames); }};
};
