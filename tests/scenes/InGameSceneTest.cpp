#include "battle/StageFlowTest.h"

#include "battle/field/MapManager.h"
#include "battle/field/ScrollMap.h"
#include "battle/hud/InGameUI.h"
#include "battle/hud/InGameUnitPopup.h"
#include "battle/hud/PausePopup.h"
#include "battle/hud/ResurrectionPopup.h"
#include "battle/input/InputManager.h"
#include "common/MyTime.h"
#include "common/SpriteTable.h"
#include "engine/backend/Screenshot.h"
#include "engine/core/Debug.h"
#include "engine/render/SpriteRenderer.h"

#include <cstdlib>
#include <filesystem>

namespace scenes_InGameSceneTest {

namespace {

using battle::test::StageFlowTest;
using engine::GameObject;
using Language = GlobalData::LanguegeType;

// GAME_SCREENSHOT_DIR wins when it is set; otherwise pictures go to the test world's own folder.
std::filesystem::path PictureFolder(const engine::test::TestWorld& world) {
    const char* folder = std::getenv("GAME_SCREENSHOT_DIR");
    return folder ? std::filesystem::path(folder) : world.persistentPath();
}

class InGameSceneTest : public StageFlowTest {
protected:
    // The pictures the squad list, the revival cards and the boss icon show, from the shipped lists.
    static void LoadPictures() {
        SpriteZip& zip = SpriteZip::Instance();
        // A table that cannot be loaded gives an empty list, so the test goes on without those
        // pictures.
        const auto list = [](const char* name) {
            const auto table = SpriteTable::Load(std::string("SpriteTables/") + name);
            return table ? table->sprties : SpriteZip::Sprites{};
        };
        zip.unitHeroIcons = list("HeroIcon");
        zip.unitNormalIcons = list("NormalIcon");
        zip.tierBg = list("TierBg");
        zip.heroCardIlluset = list("HeroCardIlluset");
        zip.normalCardIlluset = list("NormalCardIlluset");
        zip.bossIcons = list("BossIcon");
        // The boss numbers are the kinds in the icons' names ("BossIcon_41").
        std::vector<std::int32_t> bosses;
        // Takes the digits after the first underscore: "BossIcon_41" gives 41. An empty icon gives
        // -1, which keeps the numbers in step with the icon list. Each name needs digits there, as
        // std::stoi throws without them.
        for (const auto& icon : zip.bossIcons)
            bosses.push_back(icon ? std::stoi(icon->name.substr(icon->name.find('_') + 1)) : -1);
        DataManager::Instance().bossIndexs = bosses;
    }

    // A squad of six in mid-battle: heroes and normal units of several tiers.
    void FillSquad() {
        const struct {
            float dps;
            int index;
            int tier;
        } units[]{{812.4f, 3, 4},    {640.0f, 1002, 2}, {455.5f, 7, 3},
                  {300.2f, 1011, 1}, {120.0f, 1000, 0}, {98.0f, 0, 5}};
        // Indices below 1000 are heroes and get one added skill level, those from 1000 up get
        // none: 3 gets 1, 1002 gets 0.
        for (const auto& unit : units) {
            Player* member = squad->Join(unit.dps, unit.index);
            member->myTier = unit.tier;
            member->level = 12;
            member->addSkillLevel = unit.index < 1000 ? 1 : 0;
        }
        // Called last, so the list is filled with the tiers and levels set above.
        engine::FindObjectOfType<InGameUnitPopup>()->SetUnits();
    }

    // Hidden and empty texts are passed over, so a popup has to be open before its check. Lines
    // are measured for width after wrapping at the box's width, then the whole text for height.
    static void ExpectInside(const engine::Text& text, const std::string& what) {
        if (text.text.empty() || !text.gameObject()->activeInHierarchy()) return;
        const engine::Rect box = text.rectTransform()->rect();
        for (const engine::TextLine& line : text.Lines(box.width))
            EXPECT_LE(line.width, box.width) << what << ": \"" << text.text << "\"";
        EXPECT_LE(text.preferredHeight(), box.height) << what << ": \"" << text.text << "\"";
    }
    // Every shown text of the canvas fits its box.
    static void ExpectTextsInside(const engine::Transform& canvas, const std::string& what) {
        for (const engine::Text* text : canvas.gameObject()->GetComponentsInChildren<engine::Text>())
            ExpectInside(*text, what + " " + text->gameObject()->name);
    }
    // Steps one frame first, so that changes made just before the call are in the picture.
    void Shoot(const std::string& name) {
        world.Step();
        EXPECT_TRUE(engine::Screenshot((PictureFolder(world) / ("InGame_" + name + ".png")).string()));
    }
    static void SetLanguage(Language language) { GlobalData::Instance().ChangeLangue(language); }
};

TEST_F(InGameSceneTest, AStageWithAOneUnitSquadAndNoEnemiesStartsScrollsAndRunsWithoutErrors) {
    engine::LogCapture log;
    Begin(StageType::Season);
    auto* tile = engine::FindObjectOfType<ScrollMap>();
    const float height = tile->transform()->position().y;
    world.Step(120);
    // 121 frames at 2 units a second make about 4.03 units, one frame more than the 120 stepped
    // here. The tolerance of 0.1 is wider than the 0.033 that a single frame adds.
    EXPECT_NEAR(data->moveDistance, 2.0f * 121.0f / 60.0f, 0.1f) << "the field runs at 2 units a second";
    // The tile moves down as the squad advances: two seconds at 2 units a second lower it by 4.
    EXPECT_NEAR(tile->transform()->position().y, height - 4.0f, 0.1f);
    EXPECT_EQ(engine::FindObjectOfType<MapManager>()->currentMapKind, 3) << "the row's field kind";
    EXPECT_EQ(engine::FindObjectOfType<InputManager>()->touchType, TouchType::DirectOne);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
    EXPECT_EQ(log.Count(engine::LogType::Exception), 0);
    // With the squad gone the stage has to end as a failure within three seconds, and the error
    // count is read again to cover that ending too.
    squad->Wipe();
    EXPECT_TRUE(UntilResult(3.0f));
    EXPECT_EQ(GameStatic::gameClear, GameState::Fail);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

TEST_F(InGameSceneTest, TheHudAndThePopupsFitTheirTextsInEveryLanguage) {
    LoadShippedWords();
    LoadPictures();
    Begin(StageType::CampaignStage);
    FillSquad();
    auto* pause = engine::FindObjectOfType<PausePopup>();
    auto* revival = engine::FindObjectOfType<ResurrectionPopup>();
    for (int language = 0; language < GlobalData::LanguageCount; ++language) {
        const std::string name(GlobalData::LanguageNames[language]);
        SetLanguage(static_cast<Language>(language));
        // The battle is started once, before the loop, so the stage's labels are set again after
        // each change of language.
        stage->SetLanguege();
        world.Step();
        pause->SetOpenPopUp();
        world.Step();
        ExpectTextsInside(*pause->transform(), name + " pause");
        pause->SetClosePopUp(0);
        // A member has to fall first, so that the revival popup has a card to show.
        Player* fallen = UnitManager::Instance().players.back().get();
        squad->Fall(*fallen);
        revival->SetOpenPopUp();
        world.Step();
        ExpectTextsInside(*revival->transform(), name + " revival");
        // Revives the unit on the first card, which also ends this popup before the add-life panel
        // is looked at.
        revival->ReviveUnit(0);
        ExpectTextsInside(*stage->addLife->transform(), name + " add-life");
        // The panel is switched on directly, without a defeat, and hidden again below so that the
        // next language starts from the same screen.
        stage->addLife->SetActive(true);
        world.Step();
        ExpectTextsInside(*stage->addLife->transform(), name + " add-life");
        stage->addLife->SetActive(false);
    }
}

TEST_F(InGameSceneTest, PicturesOfTheHudAndThePopupsInKoreanAndEnglish) {
    LoadShippedWords();
    LoadPictures();
    UserData::Instance().userInfo.userLevel = 23;
    // The row's boss is set before Begin: the first number of the shipped icons, or 41 when there
    // are none.
    Row(StageType::CampaignStage).bossIndex =
        DataManager::Instance().bossIndexs->empty() ? 41 : DataManager::Instance().bossIndexs->front();
    for (Language language : {Language::kr, Language::en}) {
        const std::string name(GlobalData::LanguageNames[static_cast<int>(language)]);
        SetLanguage(language);
        Begin(StageType::CampaignStage);
        FillSquad();
        loot->money = 1230;
        data->totalRatio = 62.0;
        world.Step(90);
        // The combo is built up after the 90 frames and right before the picture, so that the
        // counter is still showing.
        for (int hit = 0; hit < 25; ++hit)
            data->AddCombo();
        Shoot("Hud_" + name);

        // A full ratio brings the boss; the two frames let it appear before its health bar is
        // touched.
        data->totalRatio = 100.0;
        world.Step(2);
        stage->BossUnit()->myHpBar->SetFillAmount(0.7f);
        data->SetBooster(true);
        world.Step(20);
        Shoot("HudBoss_" + name);

        auto* pause = engine::FindObjectOfType<PausePopup>();
        pause->SetOpenPopUp();
        Shoot("Pause_" + name);
        pause->SetClosePopUp(0);

        // The last member is looked up anew for each fall, as the list may have changed since the
        // one before.
        for (int i = 0; i < 3; ++i)
            squad->Fall(*UnitManager::Instance().players.back());
        auto* revival = engine::FindObjectOfType<ResurrectionPopup>();
        revival->SetOpenPopUp();
        Shoot("Resurrection_" + name);
        revival->ReviveUnit(0);

        // Losing the whole squad leads to the offer of another life. The assertion ends the test
        // here if the panel has not come up after a second and a half.
        squad->Wipe();
        world.Step(90);
        ASSERT_TRUE(stage->addLife->activeSelf());
        Shoot("AddLife_" + name);
    }
    // The score is stored before the endless battle begins, so the HUD can find it from the start.
    UserData::Instance().dungeonDatas[2].score = 4210;
    Begin(StageType::Endless);
    world.Step(300);
    // The loop above ends with English, so this picture is in English as its name says.
    Shoot("HudEndless_en");
    // Time has to run at normal speed again after the pause, revival and add-life popups.
    EXPECT_EQ(MyTime::TimeScale(), 1.0f);
}

} // namespace

} // namespace scenes_InGameSceneTest
