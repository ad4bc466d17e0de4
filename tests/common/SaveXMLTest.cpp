/*
 * Checks how SaveXML turns XML tables into the records of DataManager, GlobalData and GameStatic,
 * and how it reports bad rows. Most tests hand a fixture's text straight to Interpret through Load
 * and then read the filled store. The later ones attach the loader to a GameObject and step a
 * TestWorld, since the word tables are completed over several frames. The stores are singletons
 * shared by all tests, so the fixture empties them before each test body runs.
 */
#include "common/DataManager.h"
#include "common/GameStatic.h"
#include "common/SaveXML.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Culture.h"
#include "engine/core/TextFormat.h"
#include "engine/io/Application.h"
#include "engine/io/Resources.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <cstdlib>
#include <iterator>

namespace common_SaveXMLTest {

namespace {

// Reads the whole file as raw bytes, so line endings reach the parser unchanged. A file that
// cannot be opened gives an empty string, which then shows up as a failure in the test that uses
// it.
std::string Fixture(const std::string& name) {
    std::ifstream in(std::filesystem::path(GAME_TEST_DIR) / "fixtures" / name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Points the application's data folder somewhere else for one test.
class ScopedDataDir {
public:
    // The last argument of setenv makes it replace a value that is already set. The destructor
    // removes the variable, so the folder applies only while this object is in scope.
    explicit ScopedDataDir(const std::string& dir) { setenv("GAME_DATA_DIR", dir.c_str(), 1); }
    ~ScopedDataDir() { unsetenv("GAME_DATA_DIR"); }
};

class SaveXMLTest : public ::testing::Test {
protected:
    // Returns a value only so that it can initialise the member fresh.
    // HeldRecordsOutliveTheirTable also calls it in mid-test to empty the stores.
    static bool FreshTables() {
        DataManager::Instance().Clear();
        GlobalData::Instance().Clear();
        GameStatic::effectSoundNames.clear();
        return true;
    }

    // Reads one fixture as the table of `kind`; returns the loader so its errors can be checked.
    std::unique_ptr<SaveXML> Load(XMLDATANUMBER kind, const std::string& fixture) {
        // The loader belongs to no GameObject here, so no frames pass and the table is read within
        // this call. The fixture name goes in as the third argument because the error messages
        // must contain it.
        auto loader = std::make_unique<SaveXML>(std::vector<XMLDATANUMBER>{kind}, SaveLocateType::None);
        loader->Interpret(Fixture(fixture), 0, fixture);
        return loader;
    }

    // GoogleTest builds a new fixture object for each test, so this initialiser empties the stores
    // each time before the test body starts.
    bool fresh = FreshTables();
    DataManager& data = DataManager::Instance();
};

// Stages are grouped by stage type under the fixed keys 0 to 6. All seven keys exist even when the
// file has no row for a type, which is why type 6 can be read with at() and is empty.
TEST_F(SaveXMLTest, StageRowsKeepFileOrderAndValueSyntax) {
    auto loader = Load(XMLDATANUMBER::Stage, "tables/Stage.xml");
    EXPECT_FALSE(loader->hasError());
    ASSERT_TRUE(data.stageInfos);
    EXPECT_EQ(data.stageInfos->size(), 7u);
    const auto& campaign = data.stageInfos->at(0);
    ASSERT_EQ(campaign.size(), 2u);
    // Position decides, not the stage number; the other element under the root is ignored.
    EXPECT_EQ(campaign[0]->stageIndex, 7);
    // The row with stage number 3 comes after the one with 7, so the list is not sorted by
    // stageIndex. Code that wants a stage must use its position.
    EXPECT_EQ(campaign[1]->stageIndex, 3);
    const StageInfo& stage = *campaign[0];
    EXPECT_EQ(*stage.monsterIndexs, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(stage.mapIndex, -1);
    EXPECT_FLOAT_EQ(stage.startRatio, 1000.5f);
    EXPECT_FLOAT_EQ(stage.ratioKillAddValue, 1.5f);
    EXPECT_FLOAT_EQ(stage.startCreateSpeedTime, 2.0f);
    EXPECT_EQ(stage.firstClearRewardInfo->rewardType, RewardType::Money);
    EXPECT_EQ(stage.firstClearRewardInfo->rewardKind, 1);
    EXPECT_EQ(stage.firstClearRewardInfo->rewardCount, 50);
    EXPECT_EQ(stage.firstClearRewardInfo->rewardRandKind, -1);
    EXPECT_EQ(data.stageInfos->at(3).size(), 1u);
    EXPECT_TRUE(data.stageInfos->at(6).empty());
}

// Here the key comes from the row itself: indexes 0 and 1000 give a map of two entries with a gap
// between them, unlike the stage lists, which count positions.
TEST_F(SaveXMLTest, PlayerRowsAreKeyedByIndex) {
    Load(XMLDATANUMBER::Player, "tables/Player.xml");
    ASSERT_EQ(data.playerDatas->size(), 2u);
    const PlayerData& hero = *data.playerDatas->at(0);
    EXPECT_TRUE(data.playerDatas->count(1000));
    EXPECT_FLOAT_EQ(hero.attackDelay, 30.5f);
    EXPECT_EQ(hero.attackKind, AttackKind::Physical);
    EXPECT_FLOAT_EQ(hero.attackPosition.x, 0.25f);
    EXPECT_FLOAT_EQ(hero.attackPosition.y, -1.5f);
    EXPECT_FLOAT_EQ(hero.attackPosition.z, 0.0f);
    EXPECT_EQ(*hero.skilles, (std::vector<int>{5, 6}));
    EXPECT_EQ(hero.useAbleDefItemIndex, 9);
    EXPECT_EQ(hero.myItemAttUseListIndex, 0);
    EXPECT_EQ(hero.shieldType, ShieldType::Arrow);
    PlayerData copy;
    // SetData must carry the skill list over along with the plain fields, so the copy compares
    // equal to its source.
    copy.SetData(hero);
    EXPECT_EQ(copy.skilles, hero.skilles);
}

// GetBossIndexNum gives the position of an enemy within bossIndexs. Enemies 30 and 31 are the
// listed bosses and give 0 and 1, while enemy 5 has bossCheck false and gives -1. Moving boss rows
// in the file therefore changes these numbers.
TEST_F(SaveXMLTest, EnemyBossesAreListedInFileOrder) {
    Load(XMLDATANUMBER::Enemy, "tables/Enemy.xml");
    EXPECT_EQ(*data.bossIndexs, (std::vector<int>{30, 31}));
    EXPECT_EQ(data.GetBossIndexNum(30), 0);
    EXPECT_EQ(data.GetBossIndexNum(31), 1);
    EXPECT_EQ(data.GetBossIndexNum(5), -1);
    const EnemyData& enemy = *data.enemyData->at(5);
    EXPECT_FALSE(enemy.bossCheck);
    EXPECT_FALSE(enemy.flyUse);
    EXPECT_EQ(*enemy.attackType, (std::vector<int>{4, 8}));
    EXPECT_EQ(enemy.frameTime->size(), 2u);
    EXPECT_FLOAT_EQ(enemy.attackPercentage->at(1), 0.3f);
    EXPECT_EQ(enemy.enemySpecies, 0);
}

TEST_F(SaveXMLTest, SkillAndTrapRows) {
    Load(XMLDATANUMBER::Skille, "tables/Skille.xml");
    // Skills are looked up by their own index, 7 here, in contrast to the traps below.
    EXPECT_EQ(data.skillData->at(7)->bulletCount, 3);
    Load(XMLDATANUMBER::Trap, "tables/Trap.xml");
    // Traps are keyed by their position in the file, not by their own index.
    ASSERT_EQ(data.trapData->size(), 3u);
    EXPECT_EQ(data.trapData->at(0)->trapindex, 12);
    EXPECT_EQ(data.trapData->at(1)->trapindex, 10);
    EXPECT_EQ(data.trapData->at(2)->attack, -1);
}

TEST_F(SaveXMLTest, StoryLinesOpenChaptersAndKeepFileOrder) {
    Load(XMLDATANUMBER::EventInfo, "tables/EventInfo.xml");
    const auto& chapter = data.eventInfos->at(StageType::DestinyStage).at(4);
    ASSERT_EQ(chapter.size(), 3u);
    // Sub-indexes 2 and then 1 follow the opening line, so the lines are neither sorted nor
    // checked for rising order.
    EXPECT_EQ(chapter[1]->EventSubIndex(), 2);
    EXPECT_EQ(chapter[2]->EventSubIndex(), 1);
    // Story texts keep their backslash-n as written.
    EXPECT_EQ(chapter[0]->EventTexts()[2], "aen\\n");
    // EventText() chooses by the language set at the time of the call. The record is not read
    // again, yet it now gives the jp text.
    GlobalData::Instance().languegeType = GlobalData::LanguegeType::jp;
    EXPECT_EQ(chapter[0]->EventText(), "ajp\\n");
    EXPECT_EQ(data.eventInfos->size(), 7u);
    EXPECT_EQ(data.eventInfos->at(StageType::Tutorial).at(0).size(), 1u);
}

// A record held keeps what it read after its table is read anew and the stores are emptied, and a
// copy of a story line keeps its texts after the line is gone.
TEST_F(SaveXMLTest, HeldRecordsOutliveTheirTable) {
    Load(XMLDATANUMBER::Stage, "tables/Stage.xml");
    std::shared_ptr<StageInfo> stage = data.stageInfos->at(0)[0];
    std::shared_ptr<RewardInfo> reward = stage->firstClearRewardInfo;
    Load(XMLDATANUMBER::EventInfo, "tables/EventInfo.xml");
    std::shared_ptr<EventInfo> line = data.eventInfos->at(StageType::DestinyStage).at(4)[0];
    // A copy by value, made while the line is still held. It is compared at the end, after line
    // has let go of its record.
    const EventInfo copy = *line;
    Load(XMLDATANUMBER::Stage, "tables/Stage.xml");
    // Reading the table again must build new records instead of overwriting the old ones. The
    // comparison is reliable because stage still holds the old record, so its address cannot have
    // been reused.
    EXPECT_NE(data.stageInfos->at(0)[0], stage);
    FreshTables();
    EXPECT_EQ(stage->stageIndex, 7);
    EXPECT_EQ(*stage->monsterIndexs, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(reward->rewardCount, 50);
    EXPECT_EQ(line->EventTexts()[2], "aen\\n");
    line.reset();
    EXPECT_EQ(copy.EventTexts()[2], "aen\\n");
}

// The story tables also keep fixed keys, so a story without rows still has a list.
TEST_F(SaveXMLTest, StoryStagesAndEffectSounds) {
    Load(XMLDATANUMBER::DestinyStage, "tables/DestinyStage.xml");
    Load(XMLDATANUMBER::IPStage, "tables/IPStage.xml");
    EXPECT_EQ(data.destinyStageInfos->size(), 4u);
    EXPECT_EQ(data.destinyStageInfos->at(0).size(), 2u);
    EXPECT_EQ(data.destinyStageInfos->at(0)[1]->isEvent, -1);
    // The -1 stays in the middle of the list. Dropping it would move the 5 from the third slot to
    // the second.
    EXPECT_EQ(data.destinyStageInfos->at(3)[0]->unitIndexs, (std::vector<int>{3, -1, 5}));
    EXPECT_EQ(data.iPStageInfos->at(2).size(), 1u);
    Load(XMLDATANUMBER::EffectSoundNames, "tables/EffectSoundNames.xml");
    EXPECT_EQ(GameStatic::effectSoundNames.size(), 8u);
    EXPECT_EQ(GameStatic::effectSoundNames.at(EffectSoundTypes::InGame), (std::vector<std::string>{"heart", "dashfailer"}));
}

// A pass row has one reward for each of three tracks, so index 2 is the last one. A kind of -1 is
// kept as read.
TEST_F(SaveXMLTest, PassRowsReadExactlyThreeRewards) {
    Load(XMLDATANUMBER::BattlePass, "tables/BattlePass.xml");
    const BattlePassInfo& tier = *data.battlePassInfos->at(0);
    EXPECT_EQ(tier.reachScore, 100);
    EXPECT_EQ(tier.rewardInfo[2]->rewardKind, -1);
    EXPECT_EQ(tier.rewardInfo[2]->rewardCount, 5);
    Load(XMLDATANUMBER::AchievementQuest, "tables/AchievementQuest.xml");
    EXPECT_EQ(data.achievementInfos->at(0)->rewardGold, 1000);
    EXPECT_FALSE(data.achievementInfos->at(0)->acieveSteps);
    Load(XMLDATANUMBER::DailyQuest, "tables/DailyQuest.xml");
    EXPECT_EQ(data.dailyQeustInfos->at(0)->passAddScore, 15);
}

// In the file each reward column carries its own weights, one for each weight set. In memory each
// set holds one weight for each reward, so a draw can use a single list.
TEST_F(SaveXMLTest, ClearRewardWeightsAreTransposed) {
    engine::LogCapture log;
    Load(XMLDATANUMBER::ClearReward, "tables/ClearReward.xml");
    const auto& rows = *data.clearRewardInfos;
    ASSERT_EQ(rows.size(), 4u);
    ASSERT_EQ(rows[0]->rewardInfos.size(), 3u);
    ASSERT_EQ(rows[0]->clearRewardPercentage.size(), 2u);
    // The first reward carries 50 and 30, the second 20 and 25, the third 30 and 45. Set 0 takes
    // the first weight of each, {50, 20, 30}, and set 1 the second, {30, 25, 45}. Both add up to
    // 100.
    EXPECT_EQ(rows[0]->clearRewardPercentage[0], (std::vector<float>{50, 20, 30}));
    EXPECT_EQ(rows[0]->clearRewardPercentage[1], (std::vector<float>{30, 25, 45}));
    // Exactly three values in the first reward: no weight set.
    EXPECT_TRUE(rows[1]->clearRewardPercentage.empty());
    // Text beside or ahead of the columns is no reward column; it is logged and not counted.
    EXPECT_EQ(rows[2]->rewardInfos.size(), 1u);
    EXPECT_EQ(rows[3]->rewardInfos.size(), 1u);
    // Rows 2 and 3 still load with their one real reward, so stray text costs a warning and not
    // the row. The capture must exist before Load, or the warnings would be missed.
    EXPECT_EQ(log.Count(engine::LogType::Warning, "not a column"), 2);
}

TEST_F(SaveXMLTest, ShopPackageAndTicketRowsWithExtraValues) {
    Load(XMLDATANUMBER::DailyShop, "tables/DailyShop.xml");
    EXPECT_EQ(data.dailyShopInfos->at(0)->rewardInfos.size(), 4u);
    // Prices run parallel to rewardInfos: four rewards, four prices, matched by position.
    EXPECT_EQ(data.dailyShopInfos->at(0)->rewardPrice, (std::vector<int>{20, 30, 50, 10}));
    Load(XMLDATANUMBER::EventReward, "tables/EventReward.xml");
    EXPECT_TRUE(data.eventRewardTypes->at(0).empty());
    ASSERT_EQ(data.eventRewardTypes->at(1).size(), 2u);
    // Columns run from Reward0 to Reward19, so index 19 is the last and its score sits at the same
    // index. The empty list under type 0 shows that a type without rows keeps its key.
    EXPECT_EQ(data.eventRewardTypes->at(1)[1]->rewardInfos[19]->rewardCount, 119);
    EXPECT_EQ(data.eventRewardTypes->at(1)[1]->score[19], 20000);
    Load(XMLDATANUMBER::Package, "tables/Package.xml");
    EXPECT_EQ(data.packageInfos->size(), 5u);
    EXPECT_EQ(data.packageInfos->at(2)[0]->rewardInfos.size(), 2u);
    EXPECT_EQ(data.packageInfos->at(2)[0]->cashPrice, 1100);
    // A package may have no rewards at all, so readers of rewardInfos must accept an empty list.
    EXPECT_TRUE(data.packageInfos->at(4)[0]->rewardInfos.empty());
    Load(XMLDATANUMBER::Tiket, "tables/Tiket.xml");
    // The two weights add up to 100, and each belongs to the reward at the same position.
    EXPECT_EQ(data.tiketInfos->at(0)->percentage, (std::vector<float>{80.5f, 19.5f}));
    Load(XMLDATANUMBER::ShopPrice, "tables/ShopPrice.xml");
    EXPECT_EQ(data.shopPriceInfos->at(0)->salePercentage, 10);
    Load(XMLDATANUMBER::Equipment, "tables/Equipment.xml");
    EXPECT_EQ(data.equipmentInfos->at(0)->ownerIndex, -1);
}

// Fixed keys are created before any row is read, so code that uses at() with a known key works
// even for an empty table.
TEST_F(SaveXMLTest, EmptyRootKeepsFixedKeysAndPassPriceHasNoEffect) {
    Load(XMLDATANUMBER::Package, "tables/EmptyPackage.xml");
    ASSERT_EQ(data.packageInfos->size(), 5u);
    for (const auto& [key, list] : *data.packageInfos) EXPECT_TRUE(list.empty()) << key;
    auto loader = Load(XMLDATANUMBER::PassPrice, "tables/PassPrice.xml");
    EXPECT_FALSE(loader->hasError());
    // A store is unset until a table of its kind is read, which differs from being set and empty.
    // The PassPrice table leaves this one unset.
    EXPECT_FALSE(data.stageInfos);
    // A root of another name yields no rows.
    Load(XMLDATANUMBER::Stage, "tables/OtherRoot.xml");
    EXPECT_TRUE(data.stageInfos->at(0).empty());
}

// One broken fixture and what must come of it. The expected text is matched as a part of the first
// error and of the log, so it may leave out the file name or the row.
struct ErrorCase {
    XMLDATANUMBER kind;
    const char* fixture;
    const char* expected;  // the column and rule in the log
    int goodRows;          // rows of the file that still load
};

class SaveXMLErrorTest : public SaveXMLTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(SaveXMLErrorTest, ReportsFileRowColumnAndRuleAndKeepsGoodRows) {
    const ErrorCase& c = GetParam();
    // Starts capturing before the load, since the message is logged while the table is read.
    engine::LogCapture log;
    auto loader = Load(c.kind, c.fixture);
    ASSERT_TRUE(loader->hasError());
    EXPECT_NE(loader->Errors().front().find(c.fixture), std::string::npos) << loader->Errors().front();
    EXPECT_NE(loader->Errors().front().find(c.expected), std::string::npos) << loader->Errors().front();
    EXPECT_TRUE(log.Contains(c.expected));
    // Stays 0 for kinds that have no line below, so their cases must expect 0 good rows. Stages
    // count only under type 0, and for EventInfo the count is chapters of DestinyStage, not lines.
    // A case of another kind that keeps rows needs its own line here.
    std::size_t rows = 0;
    if (c.kind == XMLDATANUMBER::Stage && data.stageInfos) rows = data.stageInfos->at(0).size();
    if (c.kind == XMLDATANUMBER::Enemy && data.enemyData) rows = data.enemyData->size();
    if (c.kind == XMLDATANUMBER::Player && data.playerDatas) rows = data.playerDatas->size();
    if (c.kind == XMLDATANUMBER::EventInfo && data.eventInfos) rows = data.eventInfos->at(StageType::DestinyStage).size();
    EXPECT_EQ(rows, static_cast<std::size_t>(c.goodRows));
}

// Rows are numbered from 0. In MissingColumn row 1 is dropped while two other rows load, so
// reading goes on after an error. In DuplicateKey the first row with key 3 stays and the later one
// is refused, which leaves one.
INSTANTIATE_TEST_SUITE_P(
    Errors, SaveXMLErrorTest,
    ::testing::Values(ErrorCase{XMLDATANUMBER::Stage, "errors/NotXml.xml", "XML parse error", 0},
                      ErrorCase{XMLDATANUMBER::Stage, "errors/MissingColumn.xml", "row 1, column \"BossRatio\": the column is missing", 2},
                      ErrorCase{XMLDATANUMBER::Enemy, "errors/BadNumber.xml", "row 1, column \"Hp\": \"12x\" is not a decimal", 1},
                      ErrorCase{XMLDATANUMBER::Enemy, "errors/BadBool.xml", "column \"BossCheck\": \"yes\" is not true or false", 0},
                      ErrorCase{XMLDATANUMBER::Stage, "errors/ShortList.xml", "column \"Monsters\": \"\" is not an integer", 0},
                      ErrorCase{XMLDATANUMBER::DailyShop, "errors/ShortReward.xml", "column \"DailyShopReward0\": a reward needs at least 4", 0},
                      ErrorCase{XMLDATANUMBER::ClearReward, "errors/FewWeights.xml", "column \"Reward1\": a reward needs at least 5", 0},
                      ErrorCase{XMLDATANUMBER::EventReward, "errors/ShortEventReward.xml", "column \"Reward19\": the column is missing", 0},
                      ErrorCase{XMLDATANUMBER::Player, "errors/DuplicateKey.xml", "row 1, column \"PlayerIndex\": key 3 is duplicated", 1},
                      ErrorCase{XMLDATANUMBER::Player, "errors/ShortPair.xml", "row 1, column \"AttackPosition\": a pair needs two values separated by \",\", found 1", 1},
                      ErrorCase{XMLDATANUMBER::Stage, "errors/OutsideFixedKeys.xml", "key 9 is outside the fixed keys 0 to 6", 0},
                      ErrorCase{XMLDATANUMBER::EventInfo, "errors/ChapterNotOpen.xml", "row 0, column \"EventChaterIndex\": chapter 2 has no line 0", 1}));

TEST_F(SaveXMLTest, ChapterOpenedTwiceIsAnError) {
    auto loader = Load(XMLDATANUMBER::EventInfo, "errors/ChapterNotOpen.xml");
    ASSERT_EQ(loader->Errors().size(), 2u);
    EXPECT_NE(loader->Errors()[1].find("row 2, column \"EventSubIndex\": chapter 3 is opened twice"), std::string::npos);
    EXPECT_EQ(data.eventInfos->at(StageType::DestinyStage).at(3).size(), 1u);
}

TEST_F(SaveXMLTest, MissingTableFileIsReported) {
    // The world comes first because the loader is a component on a GameObject and is driven by the
    // world's steps.
    engine::test::TestWorld world;
    engine::Resources::SetRoot(std::filesystem::path(GAME_TEST_DIR) / "fixtures");
    engine::LogCapture log;
    auto* loader = engine::GameObject::Create("Loader")->AddComponent<SaveXML>(std::vector<XMLDATANUMBER>{XMLDATANUMBER::Stage},
                                                                             SaveLocateType::Resources);
    // Already logged when the component is added, before any frame has run.
    EXPECT_TRUE(log.Contains("Data/XML/Stage.xml: the table file is missing"));
    // One frame more than the 13 in which a good load completes, so isComplete staying false is no
    // matter of waiting too briefly.
    world.Step(14);
    EXPECT_TRUE(loader->hasError());
    EXPECT_FALSE(loader->isComplete);
    EXPECT_TRUE(log.Contains("the load cannot complete"));
}

TEST_F(SaveXMLTest, WordTablesCompleteInFrameThirteenWithoutGameTables) {
    engine::test::TestWorld world;
    auto* loader =
        engine::GameObject::Create("Loader")->AddComponent<SaveXML>(std::vector<XMLDATANUMBER>{}, SaveLocateType::None);
    auto& words = GlobalData::Instance().languageWords;
    // All 13 word tables have an entry from the start, but most of the work is still to come:
    // WordUI is filled at once, QuestName is still empty. The reference is kept across the steps
    // and sees the later ones arrive.
    EXPECT_EQ(words.size(), 13u);
    EXPECT_FALSE(words.at(GlobalData::WORDNAME::WordUI).empty());
    EXPECT_TRUE(words.at(GlobalData::WORDNAME::QuestName).empty());
    world.Step(12);
    EXPECT_FALSE(loader->isComplete);
    EXPECT_FALSE(words.at(GlobalData::WORDNAME::MonsterName).empty());
    // After 12 frames the load is not complete even though MonsterName is filled. The thirteenth
    // frame sets isComplete, so code that waits for the words should test that flag and not a
    // single table.
    world.Step(1);
    EXPECT_TRUE(loader->isComplete);
    EXPECT_FALSE(loader->hasError());
    // With an empty list of kinds no game table is read, so the stage store stays unset.
    EXPECT_FALSE(DataManager::Instance().stageInfos);
}

TEST_F(SaveXMLTest, StreamingTablesWithWordsFromResources) {
    engine::test::TestWorld world;
    // The game tables come from the fixtures' streaming assets, the words from the shipped resources.
    std::filesystem::path shipped = engine::Resources::Root();
    ScopedDataDir dataDir((std::filesystem::path(GAME_TEST_DIR) / "fixtures").string());
    // The root was noted before GAME_DATA_DIR changed and is set again here, so the words come
    // from the shipped resources while the streaming tables come from the fixtures.
    engine::Resources::SetRoot(shipped);
    auto* loader = engine::GameObject::Create("Loader")->AddComponent<SaveXML>(
        std::vector<XMLDATANUMBER>{XMLDATANUMBER::Trap}, SaveLocateType::Streaming);
    // Game tables are ready as soon as the component is added. Only the words need the 13 frames
    // stepped below.
    ASSERT_TRUE(DataManager::Instance().trapData);
    EXPECT_EQ(DataManager::Instance().trapData->at(0)->trapindex, 12);
    world.Step(13);
    EXPECT_TRUE(loader->isComplete);
    EXPECT_FALSE(GlobalData::Instance().languageWords.at(GlobalData::WORDNAME::Tip).empty());
}

TEST_F(SaveXMLTest, LoaderSetsTheInvariantCulture) {
    engine::test::TestWorld world;
    // A culture with a comma as its decimal mark is made current before the loader exists. The
    // checks below pass only if creating the loader replaces it, for reading numbers as well as
    // for writing them.
    engine::Culture::SetCurrent(engine::Culture::Make("comma", ',', '.'));
    engine::GameObject::Create("Loader")->AddComponent<SaveXML>(std::vector<XMLDATANUMBER>{}, SaveLocateType::None);
    float value = 0;
    EXPECT_TRUE(engine::TryParseFloat("1.5", value));
    EXPECT_FLOAT_EQ(value, 1.5f);
    EXPECT_EQ(engine::ToString(1.5f), "1.5");
}

} // namespace

} // namespace common_SaveXMLTest
