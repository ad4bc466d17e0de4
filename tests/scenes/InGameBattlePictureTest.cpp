// Pictures of a whole battle of the shipped game at three moments: its start, a full field, and the
// result. At each, the squad, the enemies and the shots lie on the screen, and so does every drawing
// of the HUD, its texts inside their boxes.
#include "battle/BattleRunner.h"

#include "battle/hud/InGameUnitPopup.h"
#include "battle/hud/PausePopup.h"
#include "common/LayerName.h"
#include "engine/backend/Screenshot.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace scenes_InGameBattlePictureTest {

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

// The screen rectangle of a HUD element, in picture pixels from the top left.
struct Area {
    float x0, y0, x1, y1;
    bool Overlaps(const Area& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

Area AreaOf(const engine::GameObject& object) {
    engine::Vector3 corners[4];
    object.rectTransform()->GetWorldCorners(corners);
    const engine::Vector2 low = engine::RectTransformUtility::WorldToScreenPoint(nullptr, corners[0]);
    const engine::Vector2 high = engine::RectTransformUtility::WorldToScreenPoint(nullptr, corners[2]);
    return {low.x, Height - high.y, high.x, Height - low.y};
}

// A new account's squad of three in the first campaign stage: the squad list, open as a battle
// starts, is as tall as its three rows, lets the field show through its backdrop, and leaves its
// switch plain to see beside the HUD's controls; closed, only the switch stays. In every language.
TEST(InGameBattlePictureTest, TheSquadListFitsItsRowsAndLetsTheFieldShowThroughInEveryLanguage) {
    const BattleSetup setup{StageType::CampaignStage, 0, 7,
                            std::vector<PartyMember>{
                                {UnitType::Normal, 0, 0, 1}, {UnitType::Normal, 1, 0, 1}, {UnitType::Normal, 2, 0, 1}}};
    for (int language = 0; language < GlobalData::LanguageCount; ++language) {
        const std::string code(GlobalData::LanguageNames[static_cast<std::size_t>(language)]);
        BattleRunner runner(setup.seed);
        GlobalData::Instance().ChangeLangue(static_cast<GlobalData::LanguegeType>(language));
        runner.Begin(setup);
        runner.Step(30);
        const engine::GameObject* list = engine::GameObject::Find("MemberList");
        const engine::GameObject* toggle = engine::GameObject::Find("MemberTgls");
        const engine::GameObject* pause = engine::GameObject::Find("OptionBtn");
        const engine::GameObject* top = engine::GameObject::Find("TopPanel");
        ASSERT_TRUE(list && toggle && pause && top) << code;
        EXPECT_TRUE(GameStatic::isOpenUnitSlot) << "open at the start";
        const Area rows = AreaOf(*list);
        // Three rows of 66 with 6 between them and 8 of padding around.
        EXPECT_NEAR(rows.y1 - rows.y0, 3 * 66.0f + 2 * 6.0f + 2 * 8.0f, 1.0f) << code;
        EXPECT_LT(rows.x1, Width / 2.5f) << code << ": the list keeps to the left";
        EXPECT_LT(list->GetComponent<engine::Image>()->color.a, 0.5f) << "the field shows through";
        const Area button = AreaOf(*toggle);
        EXPECT_GE(button.x1 - button.x0, 96.0f) << code;
        EXPECT_FALSE(button.Overlaps(AreaOf(*top))) << code << ": below the top counters";
        EXPECT_FALSE(button.Overlaps(AreaOf(*pause))) << code;
        EXPECT_FALSE(button.Overlaps(rows)) << code;
        ExpectInterfaceOnScreen("squad list " + code);
        Picture("Battle_SquadList_" + code);

        runner.Step(1);
        engine::FindObjectOfType<InGameUnitPopup>()->toggles[0]->SetIsOn(false);
        runner.Step(2);
        EXPECT_FALSE(list->activeInHierarchy()) << code;
        EXPECT_TRUE(toggle->activeInHierarchy()) << code;
        if (language == 0) Picture("Battle_SquadListClosed_" + code);
        engine::FindObjectOfType<InGameUnitPopup>()->toggles[0]->SetIsOn(true);
        runner.Step(1);
    }
    GlobalData::Instance().ChangeLangue(GlobalData::LanguegeType::kr);
}

} // namespace

} // namespace scenes_InGameBattlePictureTest
