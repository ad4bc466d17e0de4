// The whole shipped data set checked against the rules that read it: every index a row names exists
// and is of the kind its column needs, every reward grants what its picture shows, and every picture
// and sound a row addresses exists. Each finding names the file, the row and the column.
#include "PlayerStateFixture.h"

#include "common/DataManager.h"
#include "common/GameDefine.h"
#include "common/SaveXML.h"
#include "common/SpriteZip.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/IRandomSource.h"
#include "engine/core/Random.h"
#include "engine/formats/Json.h"
#include "engine/io/Resources.h"
#include "engine/io/TextAsset.h"
#include "login/IntroManager.h"

#include <algorithm>
#include <optional>

namespace common_ShippedDataRulesTest {

namespace {

constexpr int MapCount = 8;      // -1 draws one of them
constexpr int WeatherCount = 17; // -1 draws one of them
constexpr int ArmourCount = 3;   // equipment indexes 0 to 2 are armour, 3 to 14 weapons
// Skins are numbered 0 and 1, looks 0 to 8. Looks is also the step between speakers in the emotion
// picture list, so changing it moves every picture looked up there.
constexpr int Skins = 2, Looks = 9;

bool IsArmour(int equipment) {
    return equipment >= 0 && equipment < ArmourCount;
}
// Starts where IsArmour ends, so an index is never both. A negative index is neither.
bool IsWeapon(int equipment) {
    return equipment >= ArmourCount && equipment < GameDefine::EquipmentSize;
}
// The tables hold attack types as plain numbers, so the range is tested before anything treats
// them as an AttackType.
bool IsAttackType(int type) {
    return type >= 0 && type < static_cast<int>(AttackType::End);
}
// Hero indexes start at 0 and serve directly as positions in the hero picture lists. Normal units
// have their own range from NormalUnitStartIndex.
bool IsHero(int index) {
    return index >= 0 && index < GameDefine::HeroUnitSize;
}

// The story speakers who are no heroes: the narration, the unnamed speaker and the player.
bool IsOtherStorySpeaker(int speaker) {
    // Lines with these speakers are accepted before their skin and look are examined, and no
    // pictures are looked up for them.
    return speaker == 1000 || speaker == 1001 || speaker == 9999;
}

// A random source whose every draw is the last value of its range, so a drawn kind is told apart from
// a kind the reward names (0 for most of them).
class LastOfRange : public engine::IRandomSource {
public:
    float Value() override { return 1.0f; }
    float Range(float, float b) override { return b; }
    // The upper bound of an integer range is exclusive, so the last value is b - 1. A draw from
    // Range(0, 3) gives 2, which differs from a named kind of 0.
    int Range(int, int b) override { return b - 1; }
};

// What a reward granted: its type and the kind it went to.
struct Grant {
    RewardType type;
    int kind;
    bool operator==(const Grant&) const = default;
};

// Gives the two numbers as they stand in a reward column, so a finding can be searched for in the
// table: type 0 with kind 2 becomes "0,2".
std::string Describe(RewardType type, int kind) {
    return std::to_string(static_cast<int>(type)) + "," + std::to_string(kind);
}

// Loads the shipped tables and pictures for each test and offers CheckReward, which compares what
// a reward shows with what it grants. Granted supplies the second half by running GetReward on the
// fixture's player state and reading the changes and the requests it caused.
class ShippedDataRulesTest : public PlayerStateFixture {
protected:
    // By the time this body runs, the member initialisers have read the tables, so the error count
    // covers that load. FillSpriteZip is a function of its own because the fatal checks of
    // GoogleTest return from the enclosing function and cannot stand in a constructor.
    ShippedDataRulesTest() {
        EXPECT_EQ(log.Count(engine::LogType::Error), 0) << "the shipped tables load without errors";
        FillSpriteZip();
    }
    // SpriteZip is a singleton, so the pictures would otherwise remain loaded for the tests that
    // follow.
    ~ShippedDataRulesTest() override { SpriteZip::Instance().Clear(); }

    // The shipped game tables, read as the intro's loader reads them.
    static DataManager& LoadTables() {
        // Both stores are emptied first so that no rows of an earlier test mix with the shipped
        // ones. Adding the component reads the game tables at once, and no frames are stepped
        // because the word tables are not needed here.
        DataManager::Instance().Clear();
        GameStatic::effectSoundNames.clear();
        engine::GameObject::Create("SaveXML")->AddComponent<SaveXML>();
        return DataManager::Instance();
    }

    // The sprite lookup as the intro fills it from the shipped sprite tables, each of which loads.
    static void FillSpriteZip() {
        SpriteZip::Instance().Clear();
        const auto tables = IntroManager::LoadSpriteTables();
        // Tables and SpriteSlots run in parallel, so the slot number gives the name of the table
        // that failed. A failure returns before the lookup is filled.
        for (std::size_t slot = 0; slot < tables.size(); ++slot)
            ASSERT_TRUE(tables[slot]) << IntroManager::SpriteSlots[slot].table;
        IntroManager::FillSpriteZip(tables);
    }

    // The picture at a position of a list, when it exists.
    static bool Pictured(const SpriteZip::Sprites& list, int position) {
        // The order of the tests matters: a negative position must be refused before the cast,
        // where it would become a huge index. An empty entry counts as missing, and so does the -1
        // that GetBossIndexNum gives for an enemy that is no boss.
        return position >= 0 && position < static_cast<int>(list.size()) && list[static_cast<std::size_t>(position)];
    }

    // What GetReward grants for a copy of the reward, read from the player state and the records it
    // sends; whether it drew the kind at random.
    std::optional<Grant> Granted(const RewardInfo& shipped, bool& drawn) {
        // Each reward starts from a cleared player and an empty list of sent requests, so nothing
        // granted by the reward before it can count as a change. The goods are noted after the
        // clearing for the same reason.
        data().Clear();
        net.sent.clear();
        const Goodsinfo before = data().goodsinfo;
        // GetReward works on a copy because a random draw is written into rewardRandKind. The
        // shared table record must keep its -1, which is also what tells a drawn kind from a named
        // one afterwards.
        RewardInfo reward = shipped;
        data().GetReward(reward, engine::Vector3(), false, false);
        drawn = reward.rewardRandKind != -1;
        const Goodsinfo& after = data().goodsinfo;
        // Collects every change and not just the first. Gold, vel and energy are the Money kinds
        // 0, 1 and 2; scrolls and tickets take their position in the list as their kind.
        std::vector<Grant> grants;
        if (after.gold != before.gold) grants.push_back({RewardType::Money, 0});
        if (after.vel != before.vel) grants.push_back({RewardType::Money, 1});
        if (after.nowEnergy != before.nowEnergy) grants.push_back({RewardType::Money, 2});
        for (std::size_t k = 0; k < after.experienceScroll.size(); ++k)
            if (after.experienceScroll[k] != before.experienceScroll[k])
                grants.push_back({RewardType::Scroll, static_cast<int>(k)});
        for (std::size_t k = 0; k < after.tiket.size(); ++k)
            if (after.tiket[k] != before.tiket[k]) grants.push_back({RewardType::Tiket, static_cast<int>(k)});
        // Heroes carry their index first; new units and equipment are sent as (false, index, ...).
        for (const NetWorkServeDatas& packet : Sent()) {
            const auto& values = packet.requestValue;
            // Both at() and std::get throw when a value is absent or of another type, so a changed
            // request layout ends the test instead of giving a wrong kind.
            auto at = [&](std::size_t i) { return std::get<std::int32_t>(values.at(i)); };
            if (packet.netWorkURLType == NetWorkURLType::POST_UseHeroCharacts)
                grants.push_back({RewardType::Piece, at(0)});
            if (packet.netWorkURLType == NetWorkURLType::POST_UseNormalCharacts)
                grants.push_back({RewardType::Unit, at(1)});
            if (packet.netWorkURLType == NetWorkURLType::POST_UseEquipments)
                grants.push_back({RewardType::Equipment, at(1)});
        }
        // Anything but exactly one change is no valid result. A reward that adds both gold and
        // energy gives two entries and fails just like one that adds nothing.
        if (grants.size() != 1) return std::nullopt;
        return grants.front();
    }

    // A reward of a row: granted exactly as its picture shows, and every picture of its slot exists.
    void CheckReward(const std::string& where, const std::shared_ptr<RewardInfo>& reward) {
        // A failed fatal check returns from this helper only, so the caller goes on with the next
        // reward and one run can report many rows.
        ASSERT_TRUE(reward) << where;
        SCOPED_TRACE(where + " " + Describe(reward->rewardType, reward->rewardKind));
        SpriteZip& zip = SpriteZip::Instance();
        // The picture is chosen from the table's own values, before Granted runs the draw on its
        // copy. It is therefore what a player would see ahead of receiving the reward.
        const std::shared_ptr<engine::Sprite> shown =
            data().GetRewardImage(reward->rewardType, reward->rewardKind, reward->rewardRandKind);
        ASSERT_TRUE(shown) << "the reward has no picture";
        EXPECT_GT(reward->rewardCount, 0) << "the reward grants nothing";
        bool drawn = false;
        const std::optional<Grant> grant = Granted(*reward, drawn);
        ASSERT_TRUE(grant) << "the reward grants nothing, or more than one thing";
        EXPECT_EQ(grant->type, reward->rewardType);
        // Compares pointers, not names: a picture counts as random only if it is the very object
        // held in randImage.
        const bool randomPicture = std::find(zip.randImage.begin(), zip.randImage.end(), shown) != zip.randImage.end();
        // Picture and grant must agree in both directions. A drawn kind needs a random picture,
        // and a fixed kind must not have one and must be granted exactly as the row names it.
        if (drawn) {
            EXPECT_TRUE(randomPicture) << "a random " << Describe(grant->type, grant->kind) << " is shown as "
                                       << shown->name;
        } else {
            EXPECT_FALSE(randomPicture) << shown->name;
            EXPECT_EQ(grant->kind, reward->rewardKind) << "shown as " << shown->name;
        }
        // The random picture says what is random; a fixed picture is the list's picture of the kind.
        const std::string names[] = {"Money", "Scroll", "Tiket", "Piece", "Unit", "Equipment"};
        // The names are indexed by the number of the reward type, so their order has to follow the
        // enum. A random reward of type 2 must show "Rand_Tiket".
        if (randomPicture) {
            EXPECT_EQ(shown->name, "Rand_" + names[static_cast<int>(reward->rewardType)]);
        }
        // Unit and equipment slots show the tier background of the count.
        if (reward->rewardType == RewardType::Unit) {
            // For units the count is used as a position in tierBg, so a count of 3 needs the
            // picture at position 3.
            EXPECT_TRUE(Pictured(zip.tierBg, reward->rewardCount));
        }
        // Equipment is shifted by one against units: a count of 3 needs the picture at position 4.
        if (reward->rewardType == RewardType::Equipment) {
            EXPECT_TRUE(Pictured(zip.tierBg, reward->rewardCount + 1));
        }
    }

    // Must stay declared before tables. Members are initialised in the order of declaration, and
    // the capture has to be running when LoadTables reads the files.
    engine::LogCapture log;
    DataManager& tables = LoadTables();
};

TEST_F(ShippedDataRulesTest, EveryIndexARowNamesExistsAndIsOfItsKind) {
    // Gives null for an unknown index, where at() would throw and end the test at the first bad
    // row.
    const auto enemyOf = [&](int index) -> const EnemyData* {
        const auto found = tables.enemyData->find(index);
        return found == tables.enemyData->end() ? nullptr : found->second.get();
    };
    for (const auto& [type, stages] : *tables.stageInfos) {
        for (std::size_t row = 0; row < stages.size(); ++row) {
            const StageInfo& stage = *stages[row];
            SCOPED_TRACE("Stage.xml: stage type " + std::to_string(type) + ", stage " + std::to_string(row));
            for (int enemy : *stage.monsterIndexs)
                EXPECT_TRUE(enemyOf(enemy)) << "Monsters " << enemy;
            const EnemyData* boss = enemyOf(stage.bossIndex);
            // Fatal, since the boss record is read on the next line. An unknown monster above is
            // only noted, because nothing is read from it.
            ASSERT_TRUE(boss) << "BossIndex " << stage.bossIndex;
            EXPECT_TRUE(boss->bossCheck) << "BossIndex " << stage.bossIndex << " is no boss";
            EXPECT_TRUE(stage.mapIndex >= -1 && stage.mapIndex < MapCount) << "MapIndex " << stage.mapIndex;
            EXPECT_TRUE(stage.mapWeatherIndex >= -1 && stage.mapWeatherIndex < WeatherCount)
                << "MapWeatherIndex " << stage.mapWeatherIndex;
        }
    }
    for (const auto& [index, player] : *tables.playerDatas) {
        SCOPED_TRACE("Player.xml: PlayerIndex " + std::to_string(index));
        // An index must fall in the hero range or in the range of normal units. A value between
        // the two would have no picture list to go with it.
        const bool hero = IsHero(index);
        EXPECT_TRUE(hero || (index >= GameDefine::NormalUnitStartIndex &&
                             index < GameDefine::NormalUnitStartIndex + GameDefine::NormalUnitSize));
        for (int skill : *player->skilles)
            EXPECT_TRUE(tables.skillData->count(skill)) << "Skille " << skill;
        EXPECT_TRUE(IsAttackType(player->attackType)) << "Attack " << player->attackType;
        // Only heroes have their equipment columns checked. The columns must name the right sort
        // of item, so a weapon index in DefItemIndex fails even though that item exists.
        if (hero) {
            EXPECT_TRUE(IsWeapon(player->useAbleAttItemIndex)) << "AttItemIndex " << player->useAbleAttItemIndex;
            EXPECT_TRUE(IsArmour(player->useAbleDefItemIndex)) << "DefItemIndex " << player->useAbleDefItemIndex;
        }
    }
    for (const auto& [index, enemy] : *tables.enemyData) {
        SCOPED_TRACE("Enemy.xml: EnemyIndex " + std::to_string(index));
        for (int attack : *enemy->attackType)
            EXPECT_TRUE(IsAttackType(attack)) << "Attack " << attack;
        // The four attack lists run in parallel. An enemy with attacks {4, 8} needs two
        // percentages, two attack frames and two frame times, or some attack would read past the
        // end of a shorter list.
        const std::size_t attacks = enemy->attackType->size();
        EXPECT_EQ(enemy->attackPercentage->size(), attacks);
        EXPECT_EQ(enemy->attackFrame->size(), attacks);
        EXPECT_EQ(enemy->frameTime->size(), attacks);
    }
    for (const auto& [index, skill] : *tables.skillData)
        EXPECT_TRUE(IsAttackType(skill->attackType)) << "Skille.xml: SkilleIndex " << index;
    // For traps -1 is allowed beside the real attack types. Players, enemies and skills have no
    // such exception.
    for (const auto& [row, trap] : *tables.trapData)
        EXPECT_TRUE(trap->attack == -1 || IsAttackType(trap->attack)) << "Trap.xml: row " << row;
    // A line passes if its speaker is one of the special ones, or if speaker, skin and look are
    // all in range. Skin 1 with look 8 is the highest pair allowed.
    for (const auto& [type, chapters] : *tables.eventInfos)
        for (const auto& [chapter, lines] : chapters)
            for (const auto& line : lines)
                EXPECT_TRUE(IsOtherStorySpeaker(line->UnitIndex()) ||
                            (IsHero(line->UnitIndex()) && line->UnitSkinIndex() >= 0 && line->UnitSkinIndex() < Skins &&
                             line->LookIndex() >= 0 && line->LookIndex() < Looks))
                    << "EventInfo.xml: stage type " << static_cast<int>(type) << ", chapter " << chapter << ", line "
                    << line->EventSubIndex();
    // Both tables have the same type, so plain pointers to them let one loop serve both without
    // copying. A slot of -1 names no hero and is accepted.
    for (const auto* stories : {&*tables.destinyStageInfos, &*tables.iPStageInfos})
        for (const auto& [story, stages] : *stories)
            for (const auto& stage : stages)
                for (int hero : stage->unitIndexs)
                    EXPECT_TRUE(hero == -1 || IsHero(hero))
                        << "story " << story << ", stage " << stage->fictionIndex << ": UnitsType " << hero;
    // The kind of a piece of equipment comes from its index; the table's column must agree.
    ASSERT_EQ(tables.equipmentInfos->size(), static_cast<std::size_t>(GameDefine::EquipmentSize));
    // The size was checked first with a fatal check, so at(row) finds every row. The row number
    // must also equal the item index, which lets other code reach an item by its index.
    for (std::size_t row = 0; row < tables.equipmentInfos->size(); ++row) {
        const EquipmentInfo& equipment = *tables.equipmentInfos->at(row);
        EXPECT_EQ(equipment.itemIndex, static_cast<int>(row)) << "Equipment.xml: row " << row;
        // Index 2 is still armour and must have type 0, and index 3 is the first weapon and must
        // have type 1.
        EXPECT_EQ(equipment.equipmentType, IsArmour(equipment.itemIndex) ? 0 : 1)
            << "Equipment.xml: EquipmentIndex " << equipment.itemIndex;
    }
}

TEST_F(ShippedDataRulesTest, EveryRewardGrantsWhatItsPictureShows) {
    // Has to be in place before the first CheckReward. With an ordinary source a draw could happen
    // to land on the named kind, and the result would change from run to run.
    engine::Random::SetSource(std::make_unique<LastOfRange>());
    for (const auto& [type, stages] : *tables.stageInfos)
        for (std::size_t row = 0; row < stages.size(); ++row)
            CheckReward("Stage.xml: stage type " + std::to_string(type) + ", stage " + std::to_string(row) +
                            ", FirstClearReward",
                        stages[row]->firstClearRewardInfo);
    // Pairs each table with its file name so that a finding points to the right file. The stage is
    // given by its fictionIndex, not by its position in the list.
    for (const auto& [file, stories] :
         {std::pair{"DestinyStage.xml", &*tables.destinyStageInfos}, std::pair{"IPStage.xml", &*tables.iPStageInfos}})
        for (const auto& [story, stages] : *stories)
            for (const auto& stage : stages)
                CheckReward(std::string(file) + ": story " + std::to_string(story) + ", stage " +
                                std::to_string(stage->fictionIndex) + ", Reward",
                            stage->rewardInfo);
    // The five pass tables share one record type, so they differ here only in name and address.
    const std::pair<const char*, const DataManager::List<BattlePassInfo>*> passes[] = {
        {"BattlePass.xml", &*tables.battlePassInfos}, {"LevelPass.xml", &*tables.levelPassInfos},
        {"StagePass.xml", &*tables.stagePassInfos},   {"Event1Pass.xml", &*tables.eventPass1Infos},
        {"Event2Pass.xml", &*tables.eventPass2Infos},
    };
    // Runs parallel to rewardInfo: track 0 is FreeReward, tracks 1 and 2 are the two pass rewards.
    // The order must match the order in which the columns are stored.
    const char* passColumns[] = {"FreeReward", "PassReward1", "PassReward2"};
    for (const auto& [file, tiers] : passes)
        for (std::size_t tier = 0; tier < tiers->size(); ++tier)
            for (std::size_t track = 0; track < 3; ++track)
                CheckReward(std::string(file) + ": tier " + std::to_string(tier) + ", " + passColumns[track],
                            tiers->at(tier)->rewardInfo[track]);
    // Builds the place of a reward in a numbered column: ("Tiket.xml", 2, "Reward", 1) becomes
    // "Tiket.xml: row 2, Reward1".
    const auto column = [](const std::string& file, std::size_t row, const std::string& prefix, std::size_t i) {
        return file + ": row " + std::to_string(row) + ", " + prefix + std::to_string(i);
    };
    // The number of rewards differs from row to row, so it is read anew for each row.
    for (std::size_t row = 0; row < tables.clearRewardInfos->size(); ++row)
        for (std::size_t i = 0; i < tables.clearRewardInfos->at(row)->rewardInfos.size(); ++i)
            CheckReward(column("ClearReward.xml", row, "Reward", i), tables.clearRewardInfos->at(row)->rewardInfos[i]);
    for (std::size_t row = 0; row < tables.dailyQeustInfos->size(); ++row)
        CheckReward("DailyQuest.xml: row " + std::to_string(row) + ", DailyQuestReward",
                    tables.dailyQeustInfos->at(row)->rewardInfo);
    for (std::size_t row = 0; row < tables.dailyShopInfos->size(); ++row)
        for (std::size_t i = 0; i < tables.dailyShopInfos->at(row)->rewardInfos.size(); ++i)
            CheckReward(column("DailyShop.xml", row, "DailyShopReward", i),
                        tables.dailyShopInfos->at(row)->rewardInfos[i]);
    for (const auto& [type, tracks] : *tables.eventRewardTypes)
        for (std::size_t track = 0; track < tracks.size(); ++track)
            for (std::size_t i = 0; i < tracks[track]->rewardInfos.size(); ++i)
                CheckReward("EventReward.xml: type " + std::to_string(type) + ", track " + std::to_string(track) +
                                ", Reward" + std::to_string(i),
                            tracks[track]->rewardInfos[i]);
    // A package without rewards is valid and simply adds no checks.
    for (const auto& [type, packages] : *tables.packageInfos)
        for (const auto& package : packages)
            for (std::size_t i = 0; i < package->rewardInfos.size(); ++i)
                CheckReward("Package.xml: type " + std::to_string(type) + ", index " +
                                std::to_string(package->packageIndex) + ", Reward" + std::to_string(i),
                            package->rewardInfos[i]);
    for (std::size_t row = 0; row < tables.shopPriceInfos->size(); ++row)
        CheckReward("ShopPrice.xml: row " + std::to_string(row) + ", CategoryReward",
                    tables.shopPriceInfos->at(row)->categoryReward);
    for (std::size_t row = 0; row < tables.tiketInfos->size(); ++row)
        for (std::size_t i = 0; i < tables.tiketInfos->at(row)->rewardInfos.size(); ++i)
            CheckReward(column("Tiket.xml", row, "Reward", i), tables.tiketInfos->at(row)->rewardInfos[i]);
    // Reached even after failed rewards, because the fatal checks in CheckReward leave only that
    // helper. Without it the fixed draws would carry over into later tests.
    engine::Random::ResetSource();
}

TEST_F(ShippedDataRulesTest, EveryPictureAndSoundARowAddressesExists) {
    const SpriteZip& zip = SpriteZip::Instance();
    for (const auto& [index, player] : *tables.playerDatas) {
        SCOPED_TRACE("Player.xml: PlayerIndex " + std::to_string(index));
        if (IsHero(index)) {
            // Heroes need four pictures each, all at the position given by their own index. Pieces
            // exist in this check for heroes only.
            for (const auto* list : {&zip.unitHeroIcons, &zip.unitHeroIllust, &zip.heroCardIlluset, &zip.pieces})
                EXPECT_TRUE(Pictured(*list, index));
        } else {
            // The lists of normal units start at 0, so the first index of their range is
            // subtracted: the unit at NormalUnitStartIndex + 2 is looked up at position 2.
            const int unit = index - GameDefine::NormalUnitStartIndex;
            for (const auto* list : {&zip.unitNormalIcons, &zip.unitNormalIllust, &zip.normalCardIlluset})
                EXPECT_TRUE(Pictured(*list, unit));
        }
    }
    for (const auto& [index, enemy] : *tables.enemyData) {
        SCOPED_TRACE("Enemy.xml: EnemyIndex " + std::to_string(index));
        EXPECT_TRUE(Pictured(zip.enemyIcons, index));
        // Tips and the monster collection show the attack kind's icon.
        EXPECT_TRUE(Pictured(zip.etcImgaes, static_cast<int>(enemy->attackKind) + 4));
        if (enemy->bossCheck) {
            // Boss icons are ordered by place among the bosses, whereas enemyIcons above uses the
            // enemy's own index. If enemy 30 is the first boss row, its boss icon is at position
            // 0. A new boss row in the middle of the table therefore shifts all later icons.
            EXPECT_TRUE(Pictured(zip.bossIcons, tables.GetBossIndexNum(index)));
        }
    }
    // Repeats the boss lookup from the side of the stages. A stage that names an enemy outside the
    // boss list gets -1 and fails here as a missing picture.
    for (const auto& [type, stages] : *tables.stageInfos)
        for (const auto& stage : stages)
            EXPECT_TRUE(Pictured(zip.bossIcons, tables.GetBossIndexNum(stage->bossIndex)))
                << "Stage.xml: stage type " << type << ", BossIndex " << stage->bossIndex;
    for (const auto& [type, chapters] : *tables.eventInfos) {
        for (const auto& [chapter, lines] : chapters) {
            for (const auto& line : lines) {
                SCOPED_TRACE("EventInfo.xml: stage type " + std::to_string(static_cast<int>(type)) + ", chapter " +
                             std::to_string(chapter) + ", line " + std::to_string(line->EventSubIndex()));
                const int speaker = line->UnitIndex(), skin = line->UnitSkinIndex();
                // Must come before the picture positions are computed, since a speaker number such
                // as 1000 is no position in the hero lists.
                if (IsOtherStorySpeaker(speaker)) continue;
                // Speaker 2 with skin 1 and look 3 gives 2 * 9 + 108 + 3 = 129. The step of 108
                // leaves room for 12 speakers with 9 looks each, so skins do not overlap as long
                // as hero indexes stay below 12.
                EXPECT_TRUE(Pictured(zip.unitHeroEmotion, speaker * Looks + skin * 108 + line->LookIndex()));
                // Here each skin takes a block of HeroUnitSize pictures with one per hero, so the
                // look plays no part.
                EXPECT_TRUE(Pictured(zip.heroEventIllust, speaker + skin * GameDefine::HeroUnitSize));
            }
        }
    }
    for (const auto* stories : {&*tables.destinyStageInfos, &*tables.iPStageInfos})
        for (const auto& [story, stages] : *stories)
            for (const auto& stage : stages)
                for (int hero : stage->unitIndexs) {
                    // Empty slots have no icon to look for.
                    if (hero != -1) {
                        EXPECT_TRUE(Pictured(zip.unitHeroIcons, hero)) << "UnitsType " << hero;
                    }
                }

    // Effect sounds are played by name through the sound list.
    const auto soundList = engine::Resources::Load<engine::TextAsset>("Sounds/SoundData");
    ASSERT_TRUE(soundList);
    const auto sounds = engine::Json::Parse(soundList->text);
    ASSERT_TRUE(sounds) << sounds.Error();
    // Maps each effect name to the resource path of its clip, so a sound can be missing in two
    // ways: no entry for the name, or no clip at the path.
    const engine::Json effects = sounds.Value().GetObject("effect");
    for (const auto& [group, names] : GameStatic::effectSoundNames) {
        for (const std::string& name : names) {
            SCOPED_TRACE("EffectSoundNames.xml: EffectSoundType " + std::to_string(static_cast<int>(group)) + ", " +
                         name);
            const std::optional<std::string> path = effects.GetString(name);
            // Fatal within the test body itself, so the first missing sound ends the test and
            // later names go unchecked until it is put right. The trace gives the group and the
            // name.
            ASSERT_TRUE(path) << "the sound list has no such effect";
            const auto clip = engine::Resources::Load<engine::AudioClip>(*path);
            ASSERT_TRUE(clip);
            // A clip that loads but has no length would play as silence.
            EXPECT_GT(clip->length, 0.0f);
        }
    }
    // The capture has run since before the tables were read, so this also covers errors logged
    // while the pictures and clips were loaded.
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

} // namespace

} // namespace common_ShippedDataRulesTest
