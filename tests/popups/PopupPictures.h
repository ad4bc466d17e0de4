#pragma once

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
#include <string>
#include <vector>

namespace party::test {

// Checks of a screen in a headless picture of the 1080 x 1920 screen.
class PopupPictures {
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

    // Every shown text under `root` fits its box: no line wider, the lines no higher.
    static void ExpectTextsFit(const engine::GameObject& root, const std::string& what) {
        for (const engine::Text* text : root.GetComponentsInChildren<engine::Text>()) {
            if (text->text.empty()) continue;
            const engine::Rect box = text->rectTransform()->rect();
            for (const engine::TextLine& line : text->Lines(box.width))
                EXPECT_LE(line.width, box.width + 0.5f) << what << ": " << text->gameObject()->name << " " << text->text;
            EXPECT_LE(text->preferredHeight(), box.height + 0.5f)
                << what << ": " << text->gameObject()->name << " " << text->text;
        }
    }

    // Every shown graphic under `root` lies on the screen, except what a list's viewport clips.
    static void ExpectOnScreen(const engine::GameObject& root, const std::string& what) {
        for (const engine::Graphic* graphic : root.GetComponentsInChildren<engine::Graphic>()) {
            if (graphic->GetComponentInParent<engine::RectMask2D>()) continue;
            const Area area = AreaOf(*graphic->rectTransform());
            EXPECT_TRUE(area.x0 >= 0 && area.y0 >= 0 && area.x1 <= 1080 && area.y1 <= 1920)
                << what << ": " << graphic->gameObject()->name;
        }
    }

    // The light pixels of a text's box: its glyphs, on the screens' dark boxes.
    static int Ink(const engine::test::PictureFile& picture, const engine::Text& text) {
        const Area area = AreaOf(*text.rectTransform());
        return picture.Count(std::max(area.x0, 0), std::max(area.y0, 0), std::min(area.x1, 1080),
                             std::min(area.y1, 1920), [](const engine::test::PictureFile::Pixel& p) {
                                 return p.r > 170 && p.g > 170 && p.b > 60;
                             });
    }

    // Writes the picture `name` into `folder`, reads it back and checks that each of `inked` (texts
    // that must not be empty) shows its glyphs.
    static void Shoot(const std::filesystem::path& folder, const std::string& name,
                      const std::vector<const engine::Text*>& inked) {
        const std::filesystem::path file = folder / (name + ".png");
        ASSERT_TRUE(engine::Screenshot(file.string())) << file;
        const engine::test::PictureFile picture(file);
        ASSERT_TRUE(picture.loaded()) << file;
        for (const engine::Text* text : inked) {
            ASSERT_FALSE(text->text.empty()) << name << ": " << text->gameObject()->name;
            EXPECT_GT(Ink(picture, *text), 40) << name << ": the glyphs of \"" << text->text << "\"";
        }
    }
};

} // namespace party::test
