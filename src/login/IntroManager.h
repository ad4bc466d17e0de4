#pragma once

#include "common/SaveXML.h"
#include "common/SpriteTable.h"
#include "common/SpriteZip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The first scene's component: sets the frame rate and screen behaviour, hands the scene's sprite
// tables to SpriteZip, restores the saved language, and changes to "LoginScene" ("TutorialScene"
// with the developer switch) once, on the first frame on which the logos are over, no request is
// pending and the table loader is complete. When the loader reports a broken table it shows the
// error screen with the loader's summary instead, and stays there.
class IntroManager : public engine::Component {
public:
    enum class SpritesIndex {
        HeroIllust = 0,
        HeroIcon = 1,
        NormalIllust = 2,
        NormalIcon = 3,
        Equipment = 4,
        Money = 5,
        Scroll = 6,
        Tiket = 7,
        Piece = 8,
        TierBg = 9,
        RandImage = 10,
        HeroCardIlluset = 11,
        NormalCardIlluset = 12,
        HeroEmotion = 13,
        HeroEvent = 14,
        ETCImage = 15,
        BossIcon = 16,
        EnemyIcon = 17,
        End = 18,
    };
    static constexpr int SpriteTableCount = static_cast<int>(SpritesIndex::End);
    // Each slot's shipped sprite table, by name, and the SpriteZip list it fills (the tables' order).
    struct SpriteSlot {
        std::string_view table;
        SpriteZip::Sprites SpriteZip::*target;
    };
    static const std::array<SpriteSlot, SpriteTableCount> SpriteSlots;
    // The shipped sprite tables in slot order; a table that cannot be read is null.
    static std::vector<std::shared_ptr<SpriteTable>> LoadSpriteTables();
    // Hands each slot's table to its SpriteZip list; a missing table is logged and its list stays
    // as it is.
    static void FillSpriteZip(const std::vector<std::shared_ptr<SpriteTable>>& tables);
    // The error screen lists at most this many of the loader's errors.
    static constexpr int ShownErrors = 8;

    engine::Ref<engine::GameObject> logos;
    // The sprite tables in slot order.
    std::vector<std::shared_ptr<SpriteTable>> sprites;
    engine::Ref<SaveXML> xml;
    bool testsceneOn = false;
    // The error screen: its panel, its title and the loader's summary.
    engine::Ref<engine::GameObject> errorPanel;
    engine::Ref<engine::Text> errorTitle;
    engine::Ref<engine::Text> errorText;

    void Awake() override;
    void Start() override;
    void Update() override;

    // The end-of-service check: from 16 July 2025 (UTC) on it logs the closing notice and quits.
    void AppCloseEventForDay();
    void ShowBlockMessage(const std::string& msg);

    // The error screen's summary of the loader's errors.
    static std::string ErrorSummary(const std::vector<std::string>& errors);
    // The error screen's title in the current language (the word tables may be what broke).
    static std::string_view ErrorTitle();

private:
    void ShowError();

    bool errorShown = false;
};
