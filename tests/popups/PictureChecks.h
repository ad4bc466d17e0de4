#pragma once

#include "common/GlobalData.h"
#include "engine/backend/PictureFile.h"
#include "engine/backend/Screenshot.h"
#include "engine/core/GameObject.h"
#include "engine/core/Rect.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace popups::test {

// Checks of a screen's picture at the 1080 x 1920 reference: its texts within their boxes, what it
// draws on the screen, the texts in a list within the list's view, and glyphs really drawn.
class PictureChecks {
public:
    // A rectangle in picture pixels from the top left.
    struct Area {
        int x0, y0, x1, y1;
    };

    static Area AreaOf(const engine::RectTransform& rect) {
        engine::Vector3 corners[4];
        rect.GetWorldCorners(corners);
        const engine::Vector2 low = engine::RectTransformUtility::WorldToScreenPoint(nullptr, corners[0]);
        const engine::Vector2 high = engine::RectTransformUtility::WorldToScreenPoint(nullptr, corners[2]);
        return {static_cast<int>(low.x), 1920 - static_cast<int>(high.y), static_cast<int>(high.x),
                1920 - static_cast<int>(low.y)};
    }

    // The bright pixels (white or gold glyphs on the dark boxes) inside a text's box.
    static int Ink(const engine::test::PictureFile& picture, const engine::Text& text) {
        const Area area = AreaOf(*text.rectTransform());
        return picture.Count(std::max(area.x0, 0), std::max(area.y0, 0), std::min(area.x1, 1080),
                             std::min(area.y1, 1920),
                             [](const engine::test::PictureFile::Pixel& p) { return p.r > 200 && p.g > 170 && p.b > 60; });
    }

    // Every shown text under `root` fits its box, line by line and in height.
    static void ExpectTextsFit(const engine::GameObject& root, const std::string& what) {
        for (const engine::Text* text : root.GetComponentsInChildren<engine::Text>()) {
            if (text->text.empty()) continue;
            const engine::Rect box = text->rectTransform()->rect();
            for (const engine::TextLine& line : text->Lines(box.width))
                EXPECT_LE(line.width, box.width) << what << ": " << text->gameObject()->name << " \"" << text->text << "\"";
            EXPECT_LE(text->preferredHeight(), box.height)
                << what << ": " << text->gameObject()->name << " \"" << text->text << "\"";
        }
    }
    // What is drawn outside a list's view lies on the screen.
    static void ExpectOnScreen(const engine::GameObject& root, const std::string& what) {
        for (const engine::Graphic* graphic : root.GetComponentsInChildren<engine::Graphic>()) {
            if (graphic->GetComponentInParent<engine::RectMask2D>()) continue;
            const Area area = AreaOf(*graphic->rectTransform());
            EXPECT_TRUE(area.x0 >= 0 && area.y0 >= 0 && area.x1 <= 1080 && area.y1 <= 1920)
                << what << ": " << graphic->gameObject()->name << " at " << area.x0 << "," << area.y0 << " to "
                << area.x1 << "," << area.y1;
        }
    }
    // Every shown text in a list lies across within the list's view.
    static void ExpectInsideLists(const engine::GameObject& root, const std::string& what) {
        for (const engine::RectMask2D* mask : root.GetComponentsInChildren<engine::RectMask2D>()) {
            const Area view = AreaOf(*mask->gameObject()->rectTransform());
            for (const engine::Text* text : mask->gameObject()->GetComponentsInChildren<engine::Text>()) {
                if (text->text.empty()) continue;
                const Area area = AreaOf(*text->rectTransform());
                EXPECT_TRUE(area.x0 >= view.x0 && area.x1 <= view.x1)
                    << what << ": " << text->gameObject()->name << " \"" << text->text << "\"";
            }
        }
    }
    static void ExpectAll(const engine::GameObject& root, const std::string& what) {
        ExpectTextsFit(root, what);
        ExpectOnScreen(root, what);
        ExpectInsideLists(root, what);
    }

    // One view of a screen: how to show it and put it away, the object whose texts and graphics are
    // checked, and the texts whose glyphs the picture must show.
    struct View {
        const char* name;
        std::function<void()> open;
        std::function<void()> close;
        const char* root;
        std::function<std::vector<const engine::Text*>()> inked;
    };

    // Each view in each of the six languages, after `frames` frames of `step`: the checks above, and a
    // picture "<prefix>_<view>_<language>.png" in `folder`, kept in Korean and English.
    static void TakeViews(std::span<const View> views, const std::function<void(int)>& step, int frames,
                          const std::filesystem::path& folder, const std::string& prefix) {
        for (int language = 0; language < GlobalData::LanguageCount; ++language) {
            GlobalData::Instance().ChangeLangue(static_cast<GlobalData::LanguegeType>(language));
            const std::string code(GlobalData::LanguageNames[static_cast<std::size_t>(language)]);
            for (const View& view : views) {
                view.open();
                step(frames);
                const std::string what = std::string(view.name) + " " + code;
                const engine::GameObject* root = engine::GameObject::Find(view.root);
                ASSERT_NE(root, nullptr) << what;
                ExpectAll(*root, what);
                const std::filesystem::path file = folder / (prefix + "_" + view.name + "_" + code + ".png");
                ASSERT_TRUE(engine::Screenshot(file.string())) << file;
                const engine::test::PictureFile picture(file);
                ASSERT_TRUE(picture.loaded()) << file;
                for (const engine::Text* text : view.inked()) {
                    ASSERT_FALSE(text->text.empty()) << what << ": " << text->gameObject()->name;
                    EXPECT_GT(Ink(picture, *text), 40) << what << ": the glyphs of \"" << text->text << "\"";
                }
                if (code != "kr" && code != "en") std::filesystem::remove(file);
                view.close();
                // Long enough for what the close set flying to land.
                step(90);
            }
        }
    }
};

} // namespace popups::test
