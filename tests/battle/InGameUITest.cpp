/*
 * Checks what the battle HUD shows for each stage kind. BeginHud starts a stage of the wanted kind
 * and takes the HUD from it; a test then changes the run's data, steps the world so that the HUD
 * picks it up, and reads texts, fill amounts and the marker position back. Rows, icons and player
 * data that the HUD reads at its start must be in place before BeginHud is called.
 */
#include "StageFlowTest.h"

#include "battle/hud/InGameUI.h"

namespace battle_InGameUITest {

namespace {

using battle::test::StageFlowTest;

// Texts and images are addressed by their index in the HUD's lists, so the small readers below
// depend on the order of those lists.
class InGameUITest : public StageFlowTest {
protected:
    void BeginHud(StageType type) {
        Begin(type);
        hud = stage->inGameUI.get();
        // A fatal assertion leaves only this helper, not the test that called it.
        ASSERT_NE(hud, nullptr);
    }
    bool TextShown(int index) const {
        return hud->textBoxes[static_cast<std::size_t>(index)].textBoxes->gameObject()->activeSelf();
    }
    bool ImageShown(int index) const {
        return hud->images[static_cast<std::size_t>(index)]->gameObject()->activeSelf();
    }
    const std::string& Text(int index) const { return hud->textBoxes[static_cast<std::size_t>(index)].textBoxes->text; }
    float Fill(int index) const { return hud->images[static_cast<std::size_t>(index)]->fillAmount(); }
    float MarkerX() const { return hud->uiObjs[1]->anchoredPosition().x; }

    InGameUI* hud = nullptr;
};

// The lists name what is hidden; every other of the eight texts and six images must be visible, so
// an element shown by mistake fails as well. The loop reuses one fixture, which also proves that a
// kind does not inherit the layout of the one before.
TEST_F(InGameUITest, EachStageKindLaysOutItsCounters) {
    struct Case {
        StageType type;
        std::vector<int> hiddenTexts;
        std::vector<int> hiddenImages;
        bool bossGroup;
        const char* level;
    };
    const std::vector<Case> cases{
        {StageType::CampaignStage, {2, 5, 6}, {}, false, "7"}, {StageType::DestinyStage, {2, 4, 5, 6}, {2}, true, "7"},
        {StageType::IPStage, {2, 4, 5, 6}, {2}, true, "7"},    {StageType::Season, {2, 4, 5}, {2, 5}, false, "7"},
        {StageType::Weekly, {2, 4, 5}, {5}, false, "7"},       {StageType::Endless, {4}, {5}, false, "7"},
        {StageType::Tutorial, {2, 5, 6}, {}, false, "Master"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // Set before the stage begins, since the HUD shows this level. The tutorial ignores it and
        // shows \"Master\".
        UserData::Instance().userInfo.userLevel = 7;
        BeginHud(c.type);
        for (int index = 0; index < 8; ++index) {
            const bool hidden = std::find(c.hiddenTexts.begin(), c.hiddenTexts.end(), index) != c.hiddenTexts.end();
            EXPECT_EQ(TextShown(index), !hidden) << "text " << index;
        }
        for (int index = 0; index < 6; ++index) {
            const bool hidden = std::find(c.hiddenImages.begin(), c.hiddenImages.end(), index) != c.hiddenImages.end();
            EXPECT_EQ(ImageShown(index), !hidden) << "image " << index;
        }
        EXPECT_EQ(hud->uiObjs[0]->gameObject()->activeSelf(), c.bossGroup);
        EXPECT_EQ(Text(1), c.level);
        EXPECT_EQ(hud->images[0]->sprite, hud->pics[static_cast<std::size_t>(c.type)]);
        if (c.type == StageType::Tutorial) {
            EXPECT_EQ(Text(3), "∞");
            EXPECT_EQ(Text(4), "∞");
        }
    }
}

// The bar is the total budget over the boss threshold. The percentage is cut off, not rounded:
// 57.9 shows 57% while the fill stays at 0.579, which puts the marker at 308 * 0.579, about 178. A
// negative total counts as 0.
TEST_F(InGameUITest, CampaignProgressIsFullOnceTheThresholdIsReachedEvenWhileSpendingLowersTheBudget) {
    BeginHud(StageType::CampaignStage);
    loot->money = 340;
    struct Case {
        double total;
        const char* percent;
        float fill;
    };
    for (const Case& c : {Case{10.0, "10%", 0.1f}, Case{57.9, "57%", 0.579f}, Case{-5.0, "0%", 0.0f}}) {
        data->totalRatio = c.total;
        world.Step();
        EXPECT_EQ(Text(4), c.percent);
        EXPECT_NEAR(Fill(2), c.fill, 1e-5f);
        EXPECT_NEAR(MarkerX(), 308.0f * c.fill, 1e-3f);
        EXPECT_EQ(Text(3), "340");
    }
    data->totalRatio = 100.0;
    world.Step();
    // Spending lowers only the current budget. The total keeps its 100, so the bar must stay full.
    data->AddRatio(-60.0);
    world.Step();
    EXPECT_EQ(Text(4), "100%");
    EXPECT_FLOAT_EQ(Fill(2), 1.0f);
    EXPECT_FLOAT_EQ(MarkerX(), 308.0f);
    // By now the threshold has been reached and the boss is on the field. Its own health bar is
    // what the HUD copies into image 3.
    ASSERT_NE(stage->BossUnit(), nullptr);
    stage->BossUnit()->myHpBar->SetFillAmount(0.6f);
    world.Step();
    EXPECT_FLOAT_EQ(Fill(3), 0.6f);
    // The campaign boss of stage 0 has twice the health of its kind.
    EXPECT_EQ(Text(7), "24,690");
}

// A threshold of zero or less counts as already reached, which also avoids dividing by it;
// otherwise the result is the plain share, 50 / 200 = 0.25. A boss kind that is not in the list
// must give an empty sprite instead of an index into the icons.
TEST_F(InGameUITest, ARowWithoutABossThresholdShowsCompleteProgressAndABossOfNoIconShowsNone) {
    Row(StageType::CampaignStage).bossRatio = 0.0f;
    Row(StageType::CampaignStage).bossIndex = 99;
    DataManager::Instance().bossIndexs = std::vector<std::int32_t>{41, 42};
    SpriteZip::Instance().bossIcons = {engine::Sprite::Create("BossIcon_41", {64, 64}),
                                       engine::Sprite::Create("BossIcon_42", {64, 64})};
    BeginHud(StageType::CampaignStage);
    EXPECT_EQ(Text(4), "100%");
    EXPECT_FLOAT_EQ(Fill(2), 1.0f);
    EXPECT_FLOAT_EQ(MarkerX(), 308.0f);
    EXPECT_EQ(hud->images[4]->sprite, nullptr) << "kind 99 is no boss: no icon, no index -1";
    EXPECT_EQ(InGameUI::Progress(50.0, -3.0f), 1.0);
    EXPECT_EQ(InGameUI::Progress(50.0, 200.0f), 0.25);
}

TEST_F(InGameUITest, TheBossIconComesFromTheBossNumberOfTheRowsBoss) {
    DataManager::Instance().bossIndexs = std::vector<std::int32_t>{41, 42};
    SpriteZip::Instance().bossIcons = {engine::Sprite::Create("BossIcon_41", {64, 64}),
                                       engine::Sprite::Create("BossIcon_42", {64, 64})};
    // Kind 42 is at position 1 of the boss list, and that position, not the kind, selects the
    // icon. Both boss images must use it.
    Row(StageType::DestinyStage).bossIndex = 42;
    BeginHud(StageType::DestinyStage);
    EXPECT_EQ(hud->images[4]->sprite, SpriteZip::Instance().bossIcons[1]);
    EXPECT_EQ(hud->images[5]->sprite, SpriteZip::Instance().bossIcons[1]);
}

// Weekly runs show the distance with halves rounded to even, so 2.5 gives 2 and 3.5 gives 4.
// Endless runs show the score times 100: a distance of 45 scores 4 and reads 400. Season shows the
// score as it is, 4 for 35. The fill is the distance over 200 and is not rounded.
TEST_F(InGameUITest, ScoredRunsShowTheirDistanceOrScoreAndTheBestScore) {
    struct Case {
        StageType type;
        float distance;
        const char* shown;
        float fill;
    };
    UserData::Instance().dungeonDatas[2].score = 777;
    for (const Case& c :
         {Case{StageType::Weekly, 2.5f, "2", 2.5f / 200.0f}, Case{StageType::Weekly, 3.5f, "4", 3.5f / 200.0f},
          Case{StageType::Endless, 45.0f, "400", 45.0f / 200.0f}, Case{StageType::Season, 35.0f, "4", 0.0f}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        BeginHud(c.type);
        // Play is halted so that the step below refreshes the HUD without moving the distance that
        // was just set.
        data->playGame = false;
        data->moveDistance = c.distance;
        world.Step();
        EXPECT_EQ(Text(6), c.shown);
        // Season runs hide this bar, so its fill is not compared.
        if (c.type != StageType::Season) {
            EXPECT_NEAR(Fill(2), c.fill, 1e-6f);
        }
        EXPECT_EQ(Text(3), c.type == StageType::Endless ? "777" : "0") << "only endless runs read the best score";
    }
}

} // namespace

} // namespace battle_InGameUITest
