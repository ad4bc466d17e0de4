#pragma once

// Checks of a screen's picture, for the picture tests of the economy screens: every shown text fits
// its box, everything drawn outside a list's viewport lies on the screen, the texts inside a list
// stay within it, and a text's glyphs are really drawn (read back from the picture).

#include "common/GlobalData.h"
#include "engine/backend/PictureFile.h"
#include "engine/backend/Screenshot.h"
#include "engine/core/GameObject.h"
#include "engine/core/Rect.h"
#include "engine/core/RectTransform.h"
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

namespace shop::test {

// A rectangle in picture pixels from the top left.
struct Area {
    int x0, y0, x1, y1;
};

inline Area AreaOf(const engine::RectTransform& rect) {
    engine::Vector3 corners[4];
    rect.GetWorldCorners(corners);
    const engine::Vector2 low = engine::RectTransformUtility::WorldToScreenPoint(nullptr, corners[0]);
    const engine::Vector2 high = engine::RectTransformUtility::WorldToScreenPoint(nullptr, corners[2]);
    return {static_cast<int>(low.x), 1920 - static_cast<int>(high.y), static_cast<int>(high.x),
            1920 - static_cast<int>(low.y)};
}

// The bright pixels of a text's box: its glyphs (white or gold on the dark boxes).
inline int Ink(const engine::test::PictureFile& picture, const engine::Text& text) {
    const Area area = AreaOf(*text.rectTransform());
    return picture.Count(std::max(area.x0, 0), std::max(area.y0, 0), std::min(area.x1, 1080), std::min(area.y1, 1920),
                         [](const engine::test::PictureFile::Pixel& p) { return p.r > 200 && p.g > 170 && p.b > 60; });
}

// Every shown text under `root` within its box.
inline void ExpectTextsFit(const engine::GameObject& root, const std::string& what) {
    for (const engine::Text* text : root.GetComponentsInChildren<engine::Text>()) {
        if (text->text.empty()) continue;
        const engine::Rect box = text->rectTransform()->rect();
        for (const engine::TextLine& line : text->Lines(box.width))
            EXPECT_LE(line.width, box.width) << what << ": " << text->gameObject()->name << " \"" << text->text << "\"";
        EXPECT_LE(text->preferredHeight(), box.height)
            << what << ": " << text->gameObject()->name << " \"" << text->text << "\"";
    }
}

// Graphics inside a list's viewport are clipped to it; the others lie on the screen.
inline void ExpectOnScreen(const engine::GameObject& root, const std::string& what) {
    for (const engine::Graphic* graphic : root.GetComponentsInChildren<engine::Graphic>()) {
        if (graphic->GetComponentInParent<engine::RectMask2D>()) continue;
        const Area area = AreaOf(*graphic->rectTransform());
        EXPECT_TRUE(area.x0 >= 0 && area.y0 >= 0 && area.x1 <= 1080 && area.y1 <= 1920)
            << what << ": " << graphic->gameObject()->name << " at " << area.x0 << "," << area.y0 << " to " << area.x1
            << "," << area.y1;
    }
}

// Every shown text under a list's viewport lies within it across.
inline void ExpectInsideLists(const engine::GameObject& root, const std::string& what) {
    for (const engine::RectMask2D* mask : root.GetComponentsInChildren<engine::RectMask2D>()) {
        const Area view = AreaOf(*mask->gameObject()->rectTransform());
        for (const engine::Text* text : mask->gameObject()->GetComponentsInChildren<engine::Text>()) {
            if (text->text.empty()) continue;
            const Area area = AreaOf(*text->rectTransform());
            const bool inside = area.x0 >= view.x0 && area.x1 <= view.x1;
            EXPECT_TRUE(inside) << what << ": " << text->gameObject()->name << " \"" << text->text << "\"";
        }
    }
}

inline void ExpectLaidOut(const engine::GameObject& root, const std::string& what) {
    ExpectTextsFit(root, what);
    ExpectOnScreen(root, what);
    ExpectInsideLists(root, what);
}

// One view of a screen for its pictures: how to open and close it, the screen object it shows and
// the texts whose glyphs the picture must show.
struct PictureView {
    const char* name;
    std::function<void()> open;
    std::function<void()> close;
    const char* root;
    std::function<std::vector<const engine::Text*>()> inked;
};

// Each view in every language, `settle` frames after it opened: laid out, its picture taken and its
// inked texts drawn. The pictures of Korean and English stay in `folder` as <prefix>_<view>_<code>.png
// for a person to look at.
inline void CheckViewsInEveryLanguage(std::span<const PictureView> views, const std::filesystem::path& folder,
                                      const std::string& prefix, const std::function<void(int)>& step,
                                      int settle = 180) {
    for (int language = 0; language < GlobalData::LanguageCount; ++language) {
        GlobalData::Instance().ChangeLangue(static_cast<GlobalData::LanguegeType>(language));
        const std::string code(GlobalData::LanguageNames[static_cast<std::size_t>(language)]);
        for (const PictureView& view : views) {
            view.open();
            step(settle);
            const std::string what = std::string(view.name) + " " + code;
            const engine::GameObject* root = engine::GameObject::Find(view.root);
            ASSERT_NE(root, nullptr) << what;
            ExpectLaidOut(*root, what);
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
            step(1);
        }
    }
}

} // namespace shop::test
