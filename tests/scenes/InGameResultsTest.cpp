/*
 * Plays the end of a campaign battle in every language, checking that texts fit their boxes in one
 * test and taking pictures in the other. Each case goes through BeginBattle, which clears the user
 * and the units and starts a stage, then optionally Loot and Result, which fill and open the
 * result popup. The constructor prepares the stage and boss rows that the start tip needs. Network
 * replies are handed out by hand, so the helpers have to answer them for the flow to move on.
 */
#include "battle/attack/ResultsTest.h"

#include "common/DataManager.h"
#include "engine/backend/Screenshot.h"
#include "ui/UserLevelUpPopup.h"

#include <cstdlib>
#include <filesystem>

namespace scenes_InGameResultsTest {

namespace {

using Language = GlobalData::LanguegeType;

// GAME_SCREENSHOT_DIR wins when it is set; otherwise pictures go to the test world's own folder.
std::filesystem::path PictureFolder(const engine::test::TestWorld& world) {
    const char* folder = std::getenv("GAME_SCREENSHOT_DIR");
    return folder ? std::filesystem::path(folder) : world.persistentPath();
}

// The stage result, the reward cards and the tips of the battle scene with the shipped words and
// pictures, in every language: their texts inside their boxes, and pictures of them.
class InGameResultsTest : public results::test::ResultsTest {
protected:
    // Index of the campaign row that gets a boss of its own; the start tip is expected there.
    static constexpr int TipStage = 11;
    static constexpr int Boss = 7;

    // Pads the campaign rows with copies of row 0 until index 11 exists, so at least twelve rows.
    // Row 11 then gets a fresh copy, so setting its boss changes no other row. The enemy table is
    // started anew with this boss as its one entry.
    InGameResultsTest() {
        ClearRewardRows();
        auto& rows = (*DataManager::Instance().stageInfos)[static_cast<int>(StageType::CampaignStage)];
        while (static_cast<int>(rows.size()) <= TipStage)
            rows.push_back(std::make_shared<StageInfo>(*rows[0]));
        rows[TipStage] = std::make_shared<StageInfo>(*rows[0]);
        rows[TipStage]->bossIndex = Boss;
        auto boss = std::make_shared<EnemyData>();
        boss->enemyIndex = Boss;
        boss->attackKind = AttackKind::Magical;
        boss->hp = 1500.0f;
        DataManager::Instance().enemyData.emplace()[Boss] = boss;
    }

    // A battle of the campaign stage with a squad of heroes and normal units of several tiers.
    void BeginBattle(Language language, int stage = 4) {
        // One test starts several battles per language, so the user and units of the battle before
        // are cleared first. Language, stage and squad are all set before Begin.
        UserData::Instance().Clear();
        UnitManager::Instance().Clear();
        GlobalData::Instance().ChangeLangue(language);
        UserData::Instance().userInfo.nickName = "Mabbet";
        UserData::Instance().userInfo.userLevel = 23;
        UserData::Instance().choiceStage = stage;
        // The tier argument comes from the hero's number: 0 gives 1, 5 gives 2 and 9 gives 2.
        for (int hero : {0, 5, 9})
            Hero(hero, hero % 4 + 1, 12);
        Normal(1, 2, 8);
        Normal(4, 0, 3);
        Begin(StageType::CampaignStage);
        // Answers the requests made while the battle was starting.
        net.ReplyAll();
    }
    // Seven rewards of six types, with money twice under different indices, so the result list has
    // varied rows to lay out. They go through the same call that hands over a reward in battle.
    void Loot() const {
        for (const auto& reward : {std::make_shared<RewardInfo>(RewardType::Money, 0, 1230),
                                   std::make_shared<RewardInfo>(RewardType::Money, 1, 15),
                                   std::make_shared<RewardInfo>(RewardType::Scroll, 0, 3),
                                   std::make_shared<RewardInfo>(RewardType::Tiket, 2, 1),
                                   std::make_shared<RewardInfo>(RewardType::Piece, 4, 5),
                                   std::make_shared<RewardInfo>(RewardType::Unit, 6, 3),
                                   std::make_shared<RewardInfo>(RewardType::Equipment, 2, 1)})
            items->GetReawrd(reward);
    }
    // The stage ends and the result settles with its list shown.
    void Result(GameState outcome) {
        // The outcome, the remaining stage value and the experience are set before the popup
        // opens, so it finds them in place.
        GameStatic::gameClear = outcome;
        GameStatic::stageValue = outcome == GameState::Clear ? 0.0f : 0.35f;
        GameStatic::exp = 40.0f;
        data->playerlastKillEnemyIndex = 3;
        popup->SetOpenPopUp();
        // Waits up to ten seconds for the first button to become usable. Replies are given out on
        // each frame, since the popup may send a request at a later step; the assertion after the
        // loop tells a timeout from a settled result.
        for (int frame = 0; frame < Frames(10.0f) && !popup->btns[0]->interactable(); ++frame) {
            net.ReplyAll();
            world.Step();
        }
        ASSERT_TRUE(popup->btns[0]->interactable());
        Run(3.0f);
    }
    // Hidden and empty texts are passed over. The text is laid out at the box's width, then each
    // line is measured for width and the whole text for height.
    static void ExpectInside(const engine::Text& text, const std::string& what) {
        if (text.text.empty() || !text.gameObject()->activeInHierarchy()) return;
        const engine::Rect box = text.rectTransform()->rect();
        for (const engine::TextLine& line : text.Lines(box.width))
            EXPECT_LE(line.width, box.width) << what << ": \"" << text.text << "\"";
        EXPECT_LE(text.preferredHeight(), box.height) << what << ": \"" << text.text << "\"";
    }
    static void ExpectTextsInside(const engine::Transform& root, const std::string& what) {
        for (const engine::Text* text : root.gameObject()->GetComponentsInChildren<engine::Text>())
            ExpectInside(*text, what + " " + text->gameObject()->name);
    }
    // Steps one frame first, so that changes made just before the call are in the picture.
    void Shoot(const std::string& name) {
        world.Step();
        EXPECT_TRUE(engine::Screenshot((PictureFolder(world) / ("InGame_" + name + ".png")).string()));
    }
};

TEST_F(InGameResultsTest, TheResultTheCardsAndTheTipsFitTheirTextsInEveryLanguage) {
    LoadWords();
    for (int language = 0; language < GlobalData::LanguageCount; ++language) {
        const std::string name(GlobalData::LanguageNames[language]);
        const auto lang = static_cast<Language>(language);
        BeginBattle(lang);
        // Every card of many draws, the treasure box's among them.
        cards->SetCardsInfo("005");
        // Cards are drawn at random, so forty draws on the open panel bring many different card
        // texts before the check.
        for (int draw = 0; draw < 40; ++draw) {
            cards->SetCardInfo();
            ExpectTextsInside(*cards->cardUI->transform(), name + " cards");
        }
        // A card is chosen to finish this selection before the treasure box is opened.
        cards->ChoiceCard(0);
        cards->SetCardsInfo("-1");
        ExpectTextsInside(*cards->cardUI->transform(), name + " treasure box");
        cards->ChoiceCard(1);
        Loot();
        Result(GameState::Clear);
        ExpectTextsInside(*popup->transform(), name + " clear");

        BeginBattle(lang);
        Loot();
        Result(GameState::Fail);
        ExpectTextsInside(*popup->transform(), name + " failure");
        auto* levelUp = engine::FindObjectOfType<UserLevelUpPopup>();
        levelUp->SetOpenPopUp(1);
        ExpectTextsInside(*levelUp->transform(), name + " level-up");

        // The tip needs the stage row prepared in the constructor and a little time after the
        // start to appear.
        BeginBattle(lang, TipStage);
        Run(0.6f);
        ASSERT_TRUE(tip->tips[0]->activeSelf());
        ExpectTextsInside(*tip->tips[0]->transform(), name + " start tip");
        tip->WaitShowCollection(false);
    }
    // Checked once at the end, so it covers the battles of all languages.
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

TEST_F(InGameResultsTest, PicturesOfTheResultTheCardsAndTheTipsInEveryLanguage) {
    LoadWords();
    for (int language = 0; language < GlobalData::LanguageCount; ++language) {
        const std::string name(GlobalData::LanguageNames[language]);
        const auto lang = static_cast<Language>(language);
        // A stage past the lending ones and without a start tip.
        BeginBattle(lang, 10);
        Run(1.0f);
        // Fixed picks make the cards of this draw the same in each language's picture. The random
        // source is reset right after the draw, so the picks do not reach into the loot and
        // result.
        Picks({1, 136, 200});
        cards->SetCardsInfo("005");
        engine::Random::ResetSource();
        Shoot("Cards_" + name);
        cards->ChoiceCard(0);
        Loot();
        Result(GameState::Clear);
        Shoot("ResultClear_" + name);

        BeginBattle(lang);
        Loot();
        Result(GameState::Fail);
        Shoot("ResultFail_" + name);
        engine::FindObjectOfType<UserLevelUpPopup>()->SetOpenPopUp(2);
        Shoot("ResultLevelUp_" + name);

        BeginBattle(lang, TipStage);
        Run(0.6f);
        Shoot("StartTip_" + name);
        tip->WaitShowCollection(false);
    }
}

} // namespace

} // namespace scenes_InGameResultsTest
