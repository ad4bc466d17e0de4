#pragma once

#include "Runtime/Tween/KesTween.h"
#include "Runtime/Tween/Tween.h"
#include "Runtime/Tween/TweenPool.h"
#include "Runtime/UIFlow/TestCanvas.h"
#include "engine/backend/PictureFile.h"
#include "engine/backend/Screenshot.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "support/TestWorld.h"
#include "support/UiDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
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
        return static_cast<int>(
            std::count_if(tweens.begin(), tweens.end(), [](const auto& t) { return t->IsPlaying(); }));
    }

    // An object's rectangle on a 1080 x 1920 screenshot, in pixels from the top left.
    struct ScreenBox {
        int x0, y0, x1, y1;
    };
    static ScreenBox BoxOf(const engine::GameObject& object) {
        engine::Vector3 corners[4];
        object.rectTransform()->GetWorldCorners(corners);
        const engine::Vector2 low = engine::RectTransformUtility::WorldToScreenPoint(nullptr, corners[0]);
        const engine::Vector2 high = engine::RectTransformUtility::WorldToScreenPoint(nullptr, corners[2]);
        return {static_cast<int>(low.x), 1920 - static_cast<int>(high.y), static_cast<int>(high.x),
                1920 - static_cast<int>(low.y)};
    }

    // Whether the text fits its rectangle: no line wider than the box, the lines no higher.
    static bool Fits(const engine::Text& text) {
        const engine::Vector2 box = text.gameObject()->rectTransform()->rect().size();
        if (text.preferredHeight() > box.y + 0.5f) return false;
        for (const engine::TextLine& line : text.Lines(box.x))
            if (line.width > box.x + 0.5f) return false;
        return true;
    }

    // Draws the frame into a PNG and reads it back; shots go to SCREENSHOT_DIR when it is set, so
    // that a person can look at them.
    engine::test::PictureFile Shoot(const std::string& name) {
        const char* folder = std::getenv("SCREENSHOT_DIR");
        const std::filesystem::path path = (folder ? std::filesystem::path(folder) : world.persistentPath()) / name;
        EXPECT_TRUE(engine::Screenshot(path.string()));
        return engine::test::PictureFile(path);
    }

    static bool Bright(const engine::test::PictureFile::Pixel& p) { return p.r > 200 && p.g > 200 && p.b > 200; }

    // Frames of 1/60 s for the seconds.
    void Seconds(float seconds) { world.Step(static_cast<int>(std::lround(seconds * 60))); }

    engine::test::TestWorld world;
    engine::Transform* canvas = test_canvas::MakeCanvas();
    engine::test::UiDriver finger{[this](int frames) { world.Step(frames); }};
};
