/*
 * Fires shots in the running campaign scene and checks how the attack manager, the shot pool and
 * the buff display work together. The fixture begins the stage first and then looks up the scene's
 * objects, so each test starts from the shipped wiring. Tests place members and shooters by hand,
 * hand them to SetAttack and step the world. They then read the result from the shots' use flags,
 * the pool's lists or the buff texts. The last test also leaves a screenshot for looking at by
 * eye.
 */
#include "AttackTest.h"

#include "battle/StageFlowTest.h"
#include "battle/attack/BuffSystem.h"
#include "common/SpriteZip.h"
#include "engine/backend/Screenshot.h"
#include "engine/core/Debug.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "scenes/InGame/InGameKit.h"

#include <cstdlib>
#include <filesystem>

namespace battle_attack_InGameAttacksTest {

namespace {

using engine::GameObject;
using engine::Vector3;

// The environment variable wins when it is set; otherwise the picture goes to the test world's own
// persistent folder.
std::filesystem::path PictureFolder(const engine::test::TestWorld& world) {
    const char* folder = std::getenv("GAME_SCREENSHOT_DIR");
    return folder ? std::filesystem::path(folder) : world.persistentPath();
}

// The battle scene as it ships, with the stage flow's stand-ins for the squad and the spawner, and the units that
// fire placed by the tests: squad members along the bottom, shooters at the top.
class InGameAttacksTest : public battle::test::StageFlowTest {
protected:
    void SetUp() override {
        // The squad list closed, so that the field shows.
        GameStatic::isOpenUnitSlot = false;
        Begin(StageType::CampaignStage);
        // These lookups have to follow Begin, because the objects belong to the scene that it sets
        // up. The first test asserts that they were found; the others use the pointers directly.
        manager = engine::FindObjectOfType<AttackManager>();
        pool = engine::FindObjectOfType<AttackPool>();
        buffs = engine::FindObjectOfType<BuffSystem>(true);
    }

    // A member drawn with a hero's icon (a normal unit: no voice lines) that fights with the scene's squad buffs.
    Player* Member(float x, int hero) {
        GameObject* object = GameObject::Create("Member");
        auto* member = object->AddComponent<Player>();
        GameObject* body = GameObject::Create("Body", object->transform());
        auto* look = body->AddComponent<engine::SpriteRenderer>();
        look->sprite = InGameKit::Sprite("Sprites/HeroIcon/HeroIcon_" + std::to_string(hero));
        GameObject::Create("AttackPoint", object->transform())->transform()->SetLocalPosition({0.0f, 0.5f, 0.0f});
        object->transform()->SetPosition({x, -5.0f, 0.0f});
        member->die = false;
        member->buffSystem = buffs;
        // An index at the hero limit makes the member count as a normal unit, although its picture
        // is a hero's.
        member->playerData.playerIndex = Player::HeroIndexLimit;
        // Wraps the hero number into six shot images, so hero 7 would fire image 1.
        member->playerData.bulletImageType = hero % 6;
        member->playerData.attackPosition = {0.0f, 0.4f, 0.0f};
        member->playerData.bulletSpeed = 9.0f;
        // Entry 4 is the one the picture test overwrites for each attack type; the other entries
        // stay the same for every member.
        member->applyStats = {40.0f, 1000.0f, 60.0f, 1.0f, 9.0f};
        UnitManager::Instance().players.emplace_back(member);
        return member;
    }
    // An enemy drawn with its icon that shoots magic down the field and stays where it is put.
    Enemy* Shooter(float x, int image) {
        GameObject* object = GameObject::Create("Shooter");
        GameObject* body = GameObject::Create("Body", object->transform());
        auto* look = body->AddComponent<engine::SpriteRenderer>();
        look->sprite = InGameKit::Sprite("Sprites/EnemyIcon/EnemyIcon_" + std::to_string(image));
        auto* shooter = object->AddComponent<Enemy>();
        // With the component disabled its own updates do not run, so the shooter neither moves nor
        // fires by itself. SetAttack can still read the fields filled in below.
        shooter->SetEnabled(false);
        object->transform()->SetPosition({x, 5.0f, 0.0f});
        shooter->die = false;
        shooter->commonState = CommonState::Attack;
        shooter->enemyData.bulletImageType = image;
        shooter->enemyData.attackKind = AttackKind::Magical;
        shooter->enemyData.bulletSpeed = 3.0f;
        shooter->enemyData.bulletLength = 1500.0f;
        return shooter;
    }

    AttackManager* manager = nullptr;
    AttackPool* pool = nullptr;
    BuffSystem* buffs = nullptr;
};

TEST_F(InGameAttacksTest, TheSceneHasAPoolForEveryShotImageAndTheManagerWiredToItsGroups) {
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->playerLength, 30);
    EXPECT_EQ(pool->enemyLength, 23);
    // One list for each image of either side: 30 + 23 = 53.
    EXPECT_EQ(pool->attackCase.size(), 53u);
    EXPECT_EQ(manager->attackPool.get(), pool);
    EXPECT_TRUE(manager->emberAttackManager);
    EXPECT_TRUE(manager->multiAttackManager);
    ASSERT_TRUE(manager->circleAttackManager);
    EXPECT_TRUE(manager->circleAttackManager->circleCenterObject);
    ASSERT_NE(buffs, nullptr);
    for (int i = 0; i < BuffSystem::BuffCount; ++i) {
        ASSERT_TRUE(buffs->buffs[i]);
        EXPECT_FALSE(buffs->buffs[i]->gameObject()->activeSelf()) << "no buff in force at the start";
    }
    for (const auto& [key, list] : pool->attackCase) {
        // Looks at one shot per image, which also requires that each list already holds a shot
        // when the stage starts.
        const Attack& shot = *list.front();
        EXPECT_TRUE(shot.gameObject()->CompareTag("Attack"));
        EXPECT_TRUE(shot._collider2D && shot._collider2D->isTrigger);
        EXPECT_EQ(shot.transform()->childCount(), 9);
    }
}

TEST_F(InGameAttacksTest, ShotsOfTheSceneMeetAndEndEachOther) {
    engine::LogCapture log;
    Player* member = Member(0.0f, 1);
    // Both sides have to be magical for this meeting; Shooter already sets its half.
    member->playerData.attackKind = AttackKind::Magical;
    Enemy* shooter = Shooter(0.0f, 10);
    // The third argument is false for a member's shot and true for an enemy's.
    manager->SetAttack(AttackType::Straight, *member, false, false);
    manager->SetAttack(AttackType::Straight, *shooter, true, false);
    Attack* up = attack::test::LastAttack(*member);
    Attack* down = attack::test::LastAttack(*shooter);
    ASSERT_TRUE(up && down);
    // The units stand ten apart in the same column, at y -5 and y 5, so the shots fly head on.
    // Should they miss each other, the wait gives up after 120 steps and the expectation fails.
    EXPECT_TRUE(world.StepUntil([&] { return !up->use; }, 120)) << "they meet on the way";
    EXPECT_FALSE(down->use) << "magic ends magic on both sides";
    EXPECT_TRUE(pool->EnemyAttackList().empty());
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

TEST_F(InGameAttacksTest, TheBuffTextsFitTheirBoxes) {
    // Large values make for long texts: three digits for damage and speed, four for range.
    buffs->BuffValue(AttackType::DamageBuff, 999.0f);
    buffs->BuffValue(AttackType::SpeedBuff, 999.0f);
    buffs->BuffValue(AttackType::RangeBuff, 9999.0f);
    world.Step();
    for (const engine::Ref<engine::Text>& text : buffs->buffTexts) {
        ASSERT_TRUE(text);
        const engine::Rect box = text->rectTransform()->rect();
        // The text is broken at the box width first, so a line that is still too wide holds
        // something that could not be broken. The height check then covers the number of lines.
        for (const engine::TextLine& line : text->Lines(box.width))
            EXPECT_LE(line.width, box.width) << text->text;
        EXPECT_LE(text->preferredHeight(), box.height) << text->text;
    }
}

TEST_F(InGameAttacksTest, APictureOfShotsOfSeveralTypesInFlight) {
    engine::LogCapture log;
    const struct Fire {
        AttackType type;
        float x;
        int hero;
    } squad[]{
        {AttackType::Straight, -3.2f, 0}, {AttackType::Multiway5, -1.6f, 1}, {AttackType::Snapshot3, 0.0f, 2},
        {AttackType::Mace, 1.6f, 3},      {AttackType::Shield, 3.2f, 4},
    };
    std::vector<Player*> members;
    for (const Fire& fire : squad) {
        Player* member = Member(fire.x, fire.hero);
        // Replaces the 9 given by Member: the mace and the shield get 1, the flying types get 6.
        member->applyStats[4] = fire.type == AttackType::Mace || fire.type == AttackType::Shield ? 1.0f : 6.0f;
        members.push_back(member);
        manager->SetAttack(fire.type, *member, false, false);
    }
    Player* gunner = Member(-2.4f, 5);
    gunner->myTier = 2;
    Enemy* caster = Shooter(-2.0f, 11);
    Enemy* breather = Shooter(2.0f, 12);
    manager->SetAttack(AttackType::Multiway3, *caster, true, false);
    manager->SetAttack(AttackType::Breath, *breather, true, false);
    manager->SetAttack(AttackType::FlameArrow, *gunner, false, false);
    // The member in the middle, which has just fired Snapshot3, fires a second attack here.
    manager->SetAttack(AttackType::CircleAttack, *members[2], false, false);
    buffs->BuffValue(AttackType::DamageBuff, 120.0f);
    buffs->BuffValue(AttackType::RangeBuff, 40.0f);
    world.Step(24);
    int flying = 0;
    // Pooled shots stay in the lists after use, so the list sizes say nothing about the air. A
    // shot counts when it is both in use and active.
    for (const auto& [key, list] : pool->attackCase)
        for (const engine::Ref<Attack>& shot : list)
            flying += shot->use && shot->gameObject()->activeSelf() ? 1 : 0;
    EXPECT_GE(flying, 20);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
    EXPECT_TRUE(engine::Screenshot((PictureFolder(world) / "InGame_Attacks.png").string()));
}

} // namespace

} // namespace battle_attack_InGameAttacksTest
