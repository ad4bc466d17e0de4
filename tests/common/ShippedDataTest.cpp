/*
 * Loads the game's shipped data once through SaveXML in a test world and checks the resulting
 * tables for gaps, broken cross-references and wrong order. The suite's set-up empties the shared
 * singletons, runs the load and captures the log; the tests then read the same loaded state
 * through DataManager, GlobalData and GameStatic. Some tests check one table's size or order,
 * others follow an index from one table into another, such as a stage to its enemies or an enemy
 * to its hit sound. Several expected numbers are written out here, so adding or reordering shipped
 * rows can call for a change in these tests too.
 */
#include "common/AchieveMentType.h"
#include "common/DailyQuestType.h"
#include "common/DataManager.h"
#include "common/GameDefine.h"
#include "common/GameStatic.h"
#include "common/SaveXML.h"
#include "common/UnitBaseData.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace common_ShippedDataTest {

namespace {

using Word = GlobalData::WORDNAME;

// The load is done once for the whole suite, not once per test, so a test that changed a table
// would change what the tests after it see.
class ShippedDataTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The stores are process-wide singletons, and many checks below expect exact sizes, so
        // rows left by a suite that ran earlier must not mix with this load.
        DataManager::Instance().Clear();
        GlobalData::Instance().Clear();
        // The sound table is a separate static, so it is emptied on its own; the economy test
        // expects exactly eight groups in it.
        GameStatic::effectSoundNames.clear();
        world = std::make_unique<engine::test::TestWorld>();
        // The capture starts before the loader exists, so messages logged during the load itself
        // are counted by the first test.
        log = std::make_unique<engine::LogCapture>();
        loader = engine::GameObject::Create("SaveXML")->AddComponent<SaveXML>();
        // The load gets its world steps here, before any test body runs. Whether these were enough
        // is not checked at this point; the first test does that through isComplete.
        world->Step(13);
    }
    // Takes things down in the reverse order of set-up: the log capture goes first, then the world
    // the loader was created in.
    static void TearDownTestSuite() {
        log.reset();
        world.reset();
    }

    // Static because googletest builds a new fixture object for each test, while the world, the
    // log and the loader have to outlive them all.
    static inline std::unique_ptr<engine::test::TestWorld> world;
    static inline std::unique_ptr<engine::LogCapture> log;
    // A plain pointer that owns nothing; it is meant for use between the suite's set-up and the
    // world's reset.
    static inline SaveXML* loader = nullptr;
    // Bound anew in each test's fixture object, but to the same singleton, so every test reads the
    // one loaded set.
    DataManager& data = DataManager::Instance();
    GlobalData& global = GlobalData::Instance();
};

TEST_F(ShippedDataTest, LoadsWithoutAnyError) {
    EXPECT_TRUE(loader->isComplete);
    // The streamed message is evaluated only when the check fails, so front() is not called on the
    // empty list of a load without errors.
    EXPECT_FALSE(loader->hasError()) << loader->Errors().front();
    EXPECT_EQ(log->Count(engine::LogType::Error), 0);
    EXPECT_EQ(log->Count(engine::LogType::Warning), 0);
}

TEST_F(ShippedDataTest, StagesOfEveryKindWithRisingDifficulty) {
    // Kind 0 is the campaign. If the kind were absent, at() would throw and googletest would
    // report the test as failed.
    const auto& campaign = data.stageInfos->at(0);
    ASSERT_EQ(campaign.size(), static_cast<std::size_t>(GameDefine::MaxStageIndex));
    // Starts at 1 because each stage is compared with the one before it. Equal neighbours pass:
    // boss ratios 5, 5, 7 are accepted, while 5, 4 fails and prints the position of the second
    // stage.
    for (std::size_t i = 1; i < campaign.size(); ++i) {
        EXPECT_GE(campaign[i]->bossRatio, campaign[i - 1]->bossRatio) << i;
        EXPECT_GE(campaign[i]->ratioTimeAddValue, campaign[i - 1]->ratioTimeAddValue) << i;
        // This value runs the other way from the two above: it may stay level or fall from stage
        // to stage, but not rise.
        EXPECT_LE(campaign[i]->startCreateSpeedTime, campaign[i - 1]->startCreateSpeedTime) << i;
    }
    for (int type = 1; type <= 6; ++type) EXPECT_FALSE(data.stageInfos->at(type).empty()) << type;
    // Story stages of story f begin at the first stage numbered at least 1000 x f + 1000.
    for (int type : {1, 2}) {
        // The range is half open, so the stories cannot share a stage: f = 0 counts numbers 1000
        // to 1999 and f = 3 counts 4000 to 4999. One stage in each range is enough.
        for (int f = 0; f < 4; ++f) {
            int count = 0;
            for (const auto& stage : data.stageInfos->at(type))
                if (stage->stageIndex >= 1000 * f + 1000 && stage->stageIndex < 1000 * f + 2000) ++count;
            EXPECT_GT(count, 0) << type << " " << f;
        }
    }
    // Every stage's boss is a boss row, and every spawned enemy exists.
    for (const auto& [type, stages] : *data.stageInfos) {
        for (const auto& stage : stages) {
            // A negative result is treated as "not a boss", so a stage naming an ordinary enemy or
            // an unknown index as its boss is reported with its kind and number.
            EXPECT_GE(data.GetBossIndexNum(stage->bossIndex), 0) << type << " " << stage->stageIndex;
            for (int enemy : *stage->monsterIndexs) EXPECT_TRUE(data.enemyData->count(enemy)) << enemy;
        }
    }
}

TEST_F(ShippedDataTest, UnitsEnemiesSkillsAndTraps) {
    for (int hero = 0; hero < GameDefine::HeroUnitSize; ++hero) EXPECT_TRUE(data.playerDatas->count(hero)) << hero;
    // Heroes and normal units share one table; normal units are keyed from NormalUnitStartIndex
    // on, so the loop counter has to be shifted before the lookup, and the message shows the
    // unshifted number.
    for (int unit = 0; unit < GameDefine::NormalUnitSize; ++unit)
        EXPECT_TRUE(data.playerDatas->count(GameDefine::NormalUnitStartIndex + unit)) << unit;
    // Follows each unit's skill list into the skill table. The number printed on failure is the
    // unit that owns the skill, not the missing skill.
    for (const auto& [index, player] : *data.playerDatas)
        for (int skill : *player->skilles) EXPECT_TRUE(data.skillData->count(skill)) << index;
    EXPECT_GE(data.bossIndexs->size(), 8u);
    // Strictly greater, so an enemy table with no more rows than there are bosses does not pass.
    EXPECT_GT(data.enemyData->size(), data.bossIndexs->size());
    EXPECT_GE(data.trapData->size(), 3u);
    // The size check alone would accept three traps keyed 5, 6 and 7; this asks for keys 0, 1 and
    // 2 themselves.
    for (int key = 0; key < 3; ++key) EXPECT_TRUE(data.trapData->count(key));
}

TEST_F(ShippedDataTest, StoryChaptersAndStoryStages) {
    // The upper bound is included, so 35 chapters are checked, 0 to 34.
    for (int chapter = 0; chapter <= 34; ++chapter)
        EXPECT_FALSE(data.eventInfos->at(StageType::Tutorial)[chapter].empty()) << chapter;
    // Both tables have the same type, so their plain addresses can stand in one list, and the
    // address later tells which table is being walked.
    for (auto* stories : {&*data.destinyStageInfos, &*data.iPStageInfos}) {
        for (int f = 0; f < 4; ++f) {
            ASSERT_FALSE(stories->at(f).empty());
            for (const auto& stage : stories->at(f)) {
                // A negative isEvent marks a stage with no event to look up; 0 is a real event
                // index and is checked.
                if (stage->isEvent < 0) continue;
                bool destiny = stories == &*data.destinyStageInfos;
                // Events are stored per stage type, so an index has to be found under the type of
                // its own table; the same number under the other type does not count.
                StageType type = destiny ? StageType::DestinyStage : StageType::IPStage;
                EXPECT_TRUE(data.eventInfos->at(type).count(stage->isEvent)) << stage->isEvent;
            }
        }
    }
}

TEST_F(ShippedDataTest, EconomyTables) {
    // These ten daily quests and the fourteen achievements below add up to the 24 quest names the
    // word tests ask for, so a change to either count has to reach those loops as well.
    EXPECT_EQ(data.dailyQeustInfos->size(), 10u);
    EXPECT_EQ(data.achievementInfos->size(), 14u);
    EXPECT_GE(data.battlePassInfos->size(), 30u);
    EXPECT_EQ(data.stagePassInfos->size(), 40u);
    EXPECT_EQ(data.levelPassInfos->size(), 50u);
    EXPECT_FALSE(data.eventPass1Infos->empty());
    EXPECT_FALSE(data.eventPass2Infos->empty());
    // An assertion rather than an expectation, because the loop below reads rows 0 to 3 by
    // position.
    ASSERT_EQ(data.clearRewardInfos->size(), 4u);
    for (int row = 0; row < 4; ++row) {
        // A row's position must equal its reward type: the third row, at position 2, has to hold
        // type 2. Sorting the table in another way breaks this even if no row is lost.
        EXPECT_EQ(static_cast<int>(data.clearRewardInfos->at(row)->clearRewardType), row);
        EXPECT_FALSE(data.clearRewardInfos->at(row)->clearRewardPercentage.empty()) << row;
    }
    ASSERT_EQ(data.dailyShopInfos->size(), 3u);
    for (const auto& slot : *data.dailyShopInfos) EXPECT_GE(slot->rewardInfos.size(), 3u);
    for (int type = 0; type <= 4; ++type) EXPECT_FALSE(data.packageInfos->at(type).empty()) << type;
    // Both event kinds need exactly two reward tracks. Within a track the scores must rise
    // strictly, so 10, 20, 20 fails at the last step, unlike the campaign check, which allows
    // equal neighbours.
    for (int type : {0, 1}) {
        ASSERT_EQ(data.eventRewardTypes->at(type).size(), 2u);
        for (const auto& track : data.eventRewardTypes->at(type))
            for (std::size_t i = 1; i < track->score.size(); ++i) EXPECT_GT(track->score[i], track->score[i - 1]);
    }
    EXPECT_FALSE(data.equipmentInfos->empty());
    EXPECT_FALSE(data.shopPriceInfos->empty());
    EXPECT_FALSE(data.tiketInfos->empty());
    ASSERT_EQ(GameStatic::effectSoundNames.size(), 8u);
    for (const auto& [group, names] : GameStatic::effectSoundNames) EXPECT_FALSE(names.empty());
}

// The game plays the in-battle and interface sound groups by position; each position it plays holds the
// sound made for that use, and the sounds the battle plays by name stay in the table.
TEST_F(ShippedDataTest, EffectSoundsAtThePositionsTheGamePlaysFitTheirUse) {
    // The use field serves only the failure message; the group and position choose the entry, and
    // the name is what must be found there.
    struct Case {
        EffectSoundTypes group;
        std::size_t position;
        const char* use;
        const char* name;
    };
    // Positions that are left out, such as 5 in InGame and 1 in Interface, are not checked, but
    // they still hold a place: removing such an entry shifts the later ones and fails their cases.
    const Case cases[] = {
        {EffectSoundTypes::InGame, 0, "a pickup collected", "coin"},
        {EffectSoundTypes::InGame, 1, "a boss arrives", "boss_warning"},
        {EffectSoundTypes::InGame, 2, "the dash starts", "dash_start"},
        {EffectSoundTypes::InGame, 3, "an enemy jumps", "enemy_jump"},
        {EffectSoundTypes::InGame, 4, "a breath attack", "breath"},
        {EffectSoundTypes::InGame, 6, "stage clear", "stage_clear"},
        {EffectSoundTypes::InGame, 7, "stage failed", "stage_fail"},
        {EffectSoundTypes::InGame, 8, "a caged unit rescued", "rescue"},
        {EffectSoundTypes::Interface, 0, "a button click", "ui_click"},
        {EffectSoundTypes::Interface, 2, "a level-up", "levelup"},
        {EffectSoundTypes::Interface, 3, "a merge succeeded", "ui_reward"},
        {EffectSoundTypes::Interface, 4, "a draw", "ui_draw"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string>& names = GameStatic::effectSoundNames.at(c.group);
        // Stops the test before the indexing below could read past the end of a group that is too
        // short.
        ASSERT_LT(c.position, names.size()) << c.use;
        EXPECT_EQ(names[c.position], c.name) << c.use << " at position " << c.position;
    }
    // These sounds are looked up by name, so they may stand anywhere in the group; only their
    // presence matters.
    const std::vector<std::string>& inGame = GameStatic::effectSoundNames.at(EffectSoundTypes::InGame);
    for (const char* byName : {"dashfailer", "brokenshield", "heart"})
        EXPECT_NE(std::find(inGame.begin(), inGame.end(), byName), inGame.end()) << byName;
    // A fallen normal unit plays the position of its own number: every normal unit has a fall sound.
    const std::vector<std::string>& falls = GameStatic::effectSoundNames.at(EffectSoundTypes::NormalUnitDamaged);
    ASSERT_EQ(falls.size(), 15u);
    // rfind with start 0 is a "begins with" test: it returns 0 for a name such as unit_hit7 and
    // npos for one that has the prefix further in.
    for (std::size_t unit = 0; unit < falls.size(); ++unit) EXPECT_EQ(falls[unit].rfind("unit_hit", 0), 0u) << unit;
}

// The battle plays the hit, shot and burst groups by a number of the hit enemy, the shot or the burst
// picture: every number the tables and the battle's own effects give has a sound, and each sound fits what
// is drawn there. A shot or burst number n plays the entry n - 1 only while n is under the group's size.
TEST_F(ShippedDataTest, EveryEnemyShotAndBurstTheBattleReachesHasASoundThatFitsIt) {
    // The number is the one the battle has in hand, not a position in the group; the helper below
    // turns it into a position.
    struct Case {
        EffectSoundTypes group;
        int number;
        const char* use;
        const char* name;
    };
    const Case cases[] = {
        {EffectSoundTypes::EnemyDamaged, 0, "a small enemy hit", "enemy_hit0"},
        {EffectSoundTypes::EnemyDamaged, 1, "a middle enemy hit", "enemy_hit1"},
        {EffectSoundTypes::EnemyDamaged, 2, "a big enemy hit", "enemy_hit2"},
        {EffectSoundTypes::EnemyDamaged, 22, "a middle enemy of the last family hit", "enemy_hit1"},
        {EffectSoundTypes::EnemyDamaged, 24, "the first boss hit", "enemy_hit2"},
        {EffectSoundTypes::EnemyDamaged, 33, "the last boss hit", "enemy_hit2"},
        {EffectSoundTypes::AttackSound, 1, "a bolt shot", "attack_sword"},
        {EffectSoundTypes::AttackSound, 2, "a bullet shot", "attack_arrow"},
        {EffectSoundTypes::AttackSound, 3, "a fireball shot", "attack_magic"},
        {EffectSoundTypes::AttackSound, 4, "a slash", "attack_sword"},
        {EffectSoundTypes::AttackSound, 5, "an orb shot", "attack_magic"},
        {EffectSoundTypes::AttackSound, 10, "an enemy's fire shot", "enemy_shot"},
        {EffectSoundTypes::AttackSound, 12, "an enemy's ice shot", "enemy_shot"},
        {EffectSoundTypes::AttackSound, 20, "a trap's shot", "enemy_shot"},
        {EffectSoundTypes::AttackSound, 22, "a trap's feather shot", "enemy_shot"},
        {EffectSoundTypes::DestroyedEffect, 1, "a shot's end", "destroy0"},
        {EffectSoundTypes::DestroyedEffect, 2, "an explosion", "destroy1"},
        {EffectSoundTypes::DestroyedEffect, 3, "dizzy stars", "destroy0"},
        {EffectSoundTypes::DestroyedEffect, 4, "an ember's end", "destroy1"},
        {EffectSoundTypes::DamagedEffect, 1, "a sunburst hit", "damaged0"},
        {EffectSoundTypes::DamagedEffect, 2, "a ring hit", "damaged0"},
        {EffectSoundTypes::DamagedEffect, 3, "a spiky hit", "damaged1"},
        {EffectSoundTypes::DamagedEffect, 11, "an ember's blast", "destroy1"},
        {EffectSoundTypes::DamagedEffect, 13, "an ember's hit", "damaged0"},
        {EffectSoundTypes::DamagedEffect, 15, "a shield's shock wave", "destroy1"},
        {EffectSoundTypes::DamagedEffect, 16, "the squad landing", "damaged1"},
        {EffectSoundTypes::DamagedEffect, 18, "the bomb item", "destroy2"},
    };
    // The entry a number plays, or empty where the battle plays nothing for it.
    const auto played = [](EffectSoundTypes group, int number) -> std::string {
        const std::vector<std::string>& names = GameStatic::effectSoundNames.at(group);
        // Enemy hits are numbered from 0 and map straight to a position, while shots and bursts
        // are numbered from 1, with 0 left for "no sound".
        const bool byEnemy = group == EffectSoundTypes::EnemyDamaged;
        const int position = byEnemy ? number : number - 1;
        // For shots and bursts the limit is one less than the size, so the last entry is out of
        // reach: with 23 entries, number 22 plays position 21 and number 23 plays nothing. The
        // size is made an int before the subtraction, so an empty group gives -1 instead of
        // wrapping to a huge unsigned value.
        const int size = static_cast<int>(names.size()) - (byEnemy ? 0 : 1);
        // Number 0 of a shot or burst group becomes position -1 and ends up here as an empty
        // string, the same result as a number that is too large.
        return position >= 0 && position < size ? names[static_cast<std::size_t>(position)] : std::string();
    };
    for (const Case& c : cases)
        EXPECT_EQ(played(c.group, c.number), c.name) << c.use << " (number " << c.number << ")";

    // Every number the shipped tables give: each enemy, each shot picture and burst of a hero, unit, skill,
    // enemy or trap.
    std::vector<std::pair<std::string, const UnitBaseData*>> rows;
    // Gathers rows of four tables through their common base, each with a label for the failure
    // message. The pointers are borrowed, so the tables must stay unchanged while the list is in
    // use.
    for (const auto& [index, row] : *data.playerDatas)
        rows.emplace_back("unit " + std::to_string(index), row.get());
    for (const auto& [index, row] : *data.skillData)
        rows.emplace_back("skill " + std::to_string(index), row.get());
    for (const auto& [index, row] : *data.enemyData)
        rows.emplace_back("enemy " + std::to_string(index), row.get());
    for (const auto& [index, row] : *data.trapData)
        rows.emplace_back("trap " + std::to_string(index), row.get());
    // Without any rows the loops below would pass without checking anything.
    ASSERT_FALSE(rows.empty());
    // An enemy's table index is itself its hit sound number, so a new enemy with an index beyond
    // the group's last position fails here until the group grows.
    for (const auto& [index, enemy] : *data.enemyData)
        EXPECT_FALSE(played(EffectSoundTypes::EnemyDamaged, index).empty()) << "enemy " << index << " hit";
    for (const auto& [what, row] : rows) {
        // Pairs each picture number of a row with the one group it is looked up in; the same
        // number means a different sound in each group.
        const std::pair<EffectSoundTypes, int> numbers[] = {
            {EffectSoundTypes::AttackSound, row->bulletImageType},
            {EffectSoundTypes::DestroyedEffect, row->bulletEffectImageDestroy},
            {EffectSoundTypes::DamagedEffect, row->bulletEffectImageDamage},
        };
        for (const auto& [group, number] : numbers) {
            if (number <= 0) continue; // number 0 is silent by the battle's rule
            EXPECT_FALSE(played(group, number).empty())
                << what << ": group " << static_cast<int>(group) << " number " << number << " plays nothing";
        }
    }
}

TEST_F(ShippedDataTest, WordsForEveryIndexOfTheData) {
    struct Case {
        Word table;
        std::string key;
    };
    // The keys are collected first and checked in one loop, so a new kind of word needs only
    // another push_back here.
    std::vector<Case> cases;
    // Each hero gives ten cases: the name, the plain explanation and eight prefixed explanations,
    // so 120 for the twelve heroes.
    for (int h = 0; h < 12; ++h) {
        cases.push_back({Word::HeroName, "Hero_" + std::to_string(h)});
        cases.push_back({Word::HeroExplain, "Hero_" + std::to_string(h)});
        for (const char* prefix : {"Hero_A_", "Hero_AE_", "Hero_S_", "Hero_SE_", "Hero_Plus_", "Hero_Minus_", "Hero_B_",
                                   "Hero_N_"})
            cases.push_back({Word::HeroExplain, prefix + std::to_string(h)});
    }
    for (int u = 0; u < 15; ++u) {
        std::string n = std::to_string(u);
        for (const char* prefix : {"Normal_B_", "Normal_A_", "Normal_AE_"}) cases.push_back({Word::NormalExplain, prefix + n});
        cases.push_back({Word::NormalUnitName, "Normal_" + n});
        cases.push_back({Word::EquipmentName, "Equip_" + n});
    }
    for (int q = 0; q < 24; ++q) cases.push_back({Word::QuestName, "Quest_" + std::to_string(q)});
    // The upper bound is included, giving 28 tips, and the key is the bare number with no prefix.
    for (int t = 0; t <= 27; ++t) cases.push_back({Word::Tip, std::to_string(t)});
    for (int d = 0; d < 5; ++d) {
        cases.push_back({Word::DungeonWord, "DungeonTitle" + std::to_string(d)});
        cases.push_back({Word::DungeonWord, "DungeonInfo" + std::to_string(d)});
    }
    for (int l = 0; l < 6; ++l) cases.push_back({Word::WordUI, "Language" + std::to_string(l)});
    for (int c = 0; c < 12; ++c) cases.push_back({Word::WordUI, "CardReward" + std::to_string(c)});
    for (const char* goods : {"Gold", "Vel", "NormalScroll", "HeroScroll", "Ticket0", "Ticket3", "Exp"})
        cases.push_back({Word::GoodsName, goods});
    for (const char* tutorial : {"Tutorial_0", "Tutorial_6", "Tutorial_16"}) cases.push_back({Word::TutorialText, tutorial});
    // These keys come from the loaded enemy table instead of a fixed count, so an added enemy must
    // get both a name and an explanation.
    for (const auto& [index, enemy] : *data.enemyData) {
        cases.push_back({Word::MonsterName, std::to_string(index)});
        cases.push_back({Word::MonsterExplanation, std::to_string(index)});
    }
    for (const Case& c : cases) {
        const WordTable::Words* words = global.languageWords.at(c.table).Find(c.key);
        // Ends the test at the first missing key, since the pointer is read right after; further
        // missing keys show up only once this one is present.
        ASSERT_NE(words, nullptr) << static_cast<int>(c.table) << " " << c.key;
        for (std::string_view word : *words) EXPECT_FALSE(word.empty()) << c.key;
        // Translated: the Korean and English words differ (each language's own name aside).
        if (c.key.rfind("Language", 0) != 0) {
            EXPECT_NE((*words)[0], (*words)[2]) << c.key;
        }
    }
}

// Each quest's and achievement's name says what its counter counts: the English word names it, and no
// two names read alike in any language. The daily quest 0 counts the steps of the other daily quests.
TEST_F(ShippedDataTest, EveryQuestNameSaysWhatItsCounterCounts) {
    struct Case {
        int quest;
        const char* counts;
    };
    // Daily quests use their type number as the quest number, and achievements follow from 10 on:
    // an achievement of type 3 is looked up as Quest_13.
    const Case cases[] = {
        {static_cast<int>(DailyQuestType::DailyClear), "daily quests"},
        {static_cast<int>(DailyQuestType::DayLogin), "Log in"},
        {static_cast<int>(DailyQuestType::CampaignPlay), "campaign"},
        {static_cast<int>(DailyQuestType::SeasonPlay), "season"},
        {static_cast<int>(DailyQuestType::EndlessPlay), "endless"},
        {static_cast<int>(DailyQuestType::ShopUse), "shop"},
        {static_cast<int>(DailyQuestType::WeeklyPlay), "weekly"},
        {static_cast<int>(DailyQuestType::UnitLevelUp), "heroes or units"},
        {static_cast<int>(DailyQuestType::EquipmentMerge), "Merge gear"},
        {static_cast<int>(DailyQuestType::Ads), "ads"},
        {10 + static_cast<int>(AchieveMentType::CampaignStageClear), "Campaign"},
        {10 + static_cast<int>(AchieveMentType::Login), "Loyal"},
        {10 + static_cast<int>(AchieveMentType::UserLevel), "Account level"},
        {10 + static_cast<int>(AchieveMentType::HeroTier), "Hero ranks"},
        {10 + static_cast<int>(AchieveMentType::EpicTiketDraw), "Epic draws"},
        {10 + static_cast<int>(AchieveMentType::EndlessPlay), "Endless"},
        {10 + static_cast<int>(AchieveMentType::SeasonPlay), "Season"},
        {10 + static_cast<int>(AchieveMentType::WeeklyPlay), "Weekly"},
        {10 + static_cast<int>(AchieveMentType::UnitMerge), "Unit merges"},
        {10 + static_cast<int>(AchieveMentType::HeroLevel), "Hero growth"},
        {10 + static_cast<int>(AchieveMentType::UnitLevel), "Unit growth"},
        {10 + static_cast<int>(AchieveMentType::EquipmentLevel), "Gear upgrades"},
        {10 + static_cast<int>(AchieveMentType::EquipmentMerge), "Gear merge"},
        {10 + static_cast<int>(AchieveMentType::Ads), "Ad"},
    };
    const WordTable& names = global.languageWords.at(Word::QuestName);
    for (const Case& c : cases) {
        const WordTable::Words* words = names.Find("Quest_" + std::to_string(c.quest));
        ASSERT_NE(words, nullptr) << c.quest;
        // The fragment may stand anywhere in the English name, but upper and lower case count:
        // "campaign" for the daily quest and "Campaign" for the achievement do not match each
        // other.
        EXPECT_NE((*words)[static_cast<std::size_t>(GlobalData::LanguegeType::en)].find(c.counts), std::string::npos)
            << c.quest << ": " << (*words)[static_cast<std::size_t>(GlobalData::LanguegeType::en)];
    }
    for (int language = 0; language < GlobalData::LanguageCount; ++language) {
        // A fresh set for each language, so one word may serve in two languages, but not for two
        // quests within one.
        std::set<std::string_view> seen;
        for (int q = 0; q < 24; ++q) {
            const std::string_view name =
                (*names.Find("Quest_" + std::to_string(q)))[static_cast<std::size_t>(language)];
            // insert reports false when the name is already in the set, so the message names the
            // later quest of a matching pair.
            EXPECT_TRUE(seen.insert(name).second) << "quest " << q << " in language " << language << ": " << name;
        }
    }
}

} // namespace

} // namespace common_ShippedDataTest
