// Pictures of a whole battle of the shipped game at three moments: its start, a full field, and the
// result. At each, the squad, the enemies and the shots lie on the screen, and so does every drawing
// of the HUD, its texts inside their boxes.
#include "battle/BattleRunner.h"

#include "battle/PausePopup.h"
#include "common/LayerName.h"
#include "engine/backend/Screenshot.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using battle::test::BattleRunner;
using battle::test::BattleSetup;
using battle::test::PartyMember;

constexpr float Width = 1080.0f;
constexpr float Height = 1920.0f;

std::filesystem::path PictureFolder() {
    const std::filesystem::path folder = std::filesystem::path(GAME_BUILD_DIR) / "screenshots" / "battle";
    std::filesystem::create_directories(folder);
    return folder;
}

bool OnScreen(engine::Vector2 point) {
    return point.x >= -0.5f && point.y >= -0.5f && point.x <= Width + 0.5f && point.y <= Height + 0.5f;
}

// Every squad member, enemy and shot that is shown and inside the field's lane lies on the screen.
void ExpectFieldOnScreen(const std::string& what) {
    const engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    const auto at = [camera](const engine::Transform& object) {
        const engine::Vector3 screen = camera->WorldToScreenPoint(object.position());
        return engine::Vector2{screen.x, screen.y};
    };
    for (const engine::Ref<Player>& unit : UnitManager::Instance().players)
        if (unit && !unit->die) {
            EXPECT_TRUE(OnScreen(at(*unit->transform()))) << what << ": squad member";
        }
    // Enemies come in from above the screen: those already below its top edge.
    for (const engine::Ref<Enemy>& enemy : UnitManager::Instance().enemys) {
        if (!enemy || enemy->die) continue;
        const engine::Vector2 point = at(*enemy->transform());
        if (point.y <= Height) {
            EXPECT_TRUE(OnScreen(point)) << what << ": enemy at " << point.x;
        }
    }
    for (const Attack* shot : engine::FindObjectsOfType<Attack>()) {
        const engine::Vector2 point = at(*shot->transform());
        if (point.y >= 0.0f && point.y <= Height) {
            EXPECT_TRUE(OnScreen(point)) << what << ": shot at " << point.x;
        }
    }
}

// Every shown drawing of the battle's screen canvases lies on the screen (those clipped by a list's
// viewport aside), and every text fits its box.
void ExpectInterfaceOnScreen(const std::string& what) {
    for (const engine::Graphic* graphic : engine::FindObjectsOfType<engine::Graphic>()) {
        const engine::Canvas* canvas = graphic->GetComponentInParent<engine::Canvas>();
        if (!canvas || canvas->renderMode != engine::RenderMode::ScreenSpaceOverlay) continue;
        if (graphic->GetComponentInParent<engine::RectMask2D>()) continue;
        engine::Vector3 corners[4];
        graphic->rectTransform()->GetWorldCorners(corners);
        const engine::Vector2 low = engine::RectTransformUtility::WorldToScreenPoint(nullptr, corners[0]);
        const engine::Vector2 high = engine::RectTransformUtility::WorldToScreenPoint(nullptr, corners[2]);
        EXPECT_TRUE(OnScreen(low) && OnScreen(high))
            << what << ": " << graphic->gameObject()->name << " from (" << low.x << ", " << low.y << ") to (" << high.x
            << ", " << high.y << ")";
        const auto* text = dynamic_cast<const engine::Text*>(graphic);
        if (!text || text->text.empty()) continue;
        const engine::Rect box = text->rectTransform()->rect();
        for (const engine::TextLine& line : text->Lines(box.width))
            EXPECT_LE(line.width, box.width) << what << ": " << text->gameObject()->name << " \"" << text->text << "\"";
        EXPECT_LE(text->preferredHeight(), box.height)
            << what << ": " << text->gameObject()->name << " \"" << text->text << "\"";
    }
}

void Picture(const std::string& name) {
    EXPECT_TRUE(engine::Screenshot((PictureFolder() / (name + ".png")).string())) << name;
}

TEST(InGameBattlePictureTest, ABattleShowsItsSquadEnemiesShotsAndHudOnTheScreenFromStartToResult) {
    const BattleSetup setup{StageType::Season, 0, 2024,
                            std::vector<PartyMember>{{UnitType::Hero, 3, 2, 8},
                                                     {UnitType::Hero, 7, 1, 6},
                                                     {UnitType::Hero, 1, 1, 6},
                                                     {UnitType::Normal, 4, 1, 5}}};
    for (GlobalData::LanguegeType language : {GlobalData::LanguegeType::kr, GlobalData::LanguegeType::en}) {
        const std::string suffix = "_" + std::string(GlobalData::LanguageNames[static_cast<int>(language)]);
        BattleRunner runner(setup.seed);
        GlobalData::Instance().ChangeLangue(language);
        runner.Begin(setup);
        runner.Step(30);
        EXPECT_EQ(UnitManager::Instance().players.size(), setup.party.size());
        ExpectFieldOnScreen("start");
        ExpectInterfaceOnScreen("start");
        Picture("Battle_Start" + suffix);

        // The pause popup over the battle: its labels fit in every language (pictured once, in the
        // first run).
        PausePopup* pause = engine::FindObjectOfType<PausePopup>();
        ASSERT_NE(pause, nullptr);
        pause->SetOpenPopUp();
        for (int other = 0; other < GlobalData::LanguageCount; ++other) {
            GlobalData::Instance().ChangeLangue(static_cast<GlobalData::LanguegeType>(other));
            runner.Step(1);
            const std::string name(GlobalData::LanguageNames[static_cast<std::size_t>(other)]);
            ExpectInterfaceOnScreen("pause in " + name);
            if (language == GlobalData::LanguegeType::kr) Picture("Battle_Pause_" + name);
        }
        GlobalData::Instance().ChangeLangue(language);
        runner.Step(1);
        pause->SetClosePopUp(0);

        const auto full = [] { return BattleRunner::LiveEnemies() >= 8 && BattleRunner::ShotsInFlight(true) >= 15; };
        for (int frame = 0; frame < 60 * 60 && !full(); ++frame)
            runner.Step();
        ASSERT_TRUE(full()) << BattleRunner::LiveEnemies() << " enemies, " << BattleRunner::ShotsInFlight(true)
                            << " shots";
        ExpectFieldOnScreen("full field");
        ExpectInterfaceOnScreen("full field");
        Picture("Battle_Field" + suffix);

        ASSERT_TRUE(runner.PlayToEnd());
        // The reward slots show one by one.
        runner.Step(60);
        ExpectInterfaceOnScreen("result");
        Picture("Battle_Result" + suffix);
    }
}

} // namespace
