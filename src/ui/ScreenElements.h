#pragma once

#include "common/GlobalData.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/SimpleUI.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Checked access to a screen's wired elements by index, for the stage screens: an index the scene
// did not wire reads as none and a write to it does nothing.
class ScreenElements {
public:
    ScreenElements() = delete;

    static engine::Text* Text(const SimpleUI& screen, int index);
    static engine::Image* Image(const SimpleUI& screen, int index);
    static engine::Button* Button(const SimpleUI& screen, int index);
    static engine::Toggle* Toggle(const SimpleUI& screen, int index);
    static engine::GameObject* Object(const SimpleUI& screen, int index);
    // A badge of noticeObject.
    static engine::GameObject* Notice(const SimpleUI& screen, int index);
    static std::shared_ptr<engine::Sprite> Pic(const SimpleUI& screen, int index);

    static void SetText(const SimpleUI& screen, int index, std::string text);
    static void SetSprite(const SimpleUI& screen, int index, std::shared_ptr<engine::Sprite> sprite);
    static void ShowObject(const SimpleUI& screen, int index, bool shown);
    static void ShowNotice(const SimpleUI& screen, int index, bool shown);
    static void ShowText(const SimpleUI& screen, int index, bool shown);
    static void ShowImage(const SimpleUI& screen, int index, bool shown);

    // The sprite at a position of a list; none outside it.
    static std::shared_ptr<engine::Sprite> SpriteAt(const std::vector<std::shared_ptr<engine::Sprite>>& sprites,
                                                    int index);
    // The word in the current language; empty when the table lacks the key.
    static std::string WordOrEmpty(GlobalData::WORDNAME table, std::string_view key);
};
