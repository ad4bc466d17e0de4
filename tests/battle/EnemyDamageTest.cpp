#include "EnemyFieldTest.h"

#include "common/GameStatic.h"
#include "common/UserData.h"
#include "engine/render/Sprite.h"

#include <gtest/gtest.h>

namespace battle_EnemyDamageTest {

namespace {

using battle::test::EnemyFieldTest;
using battle::test::serviceLog;
using battle::test::StandInAttack;
using battle::test::StandInMember;
using engine::Vector3;

class EnemyDamageTest : public EnemyFieldTest {
protected:
    // A shot fired into the enemy's collider; it lands in the next frame's contacts.
    StandInAttack* Shoot(const Enemy& enemy, float damage, AttackKind kind = AttackKind::Ranged,
                         Vector3 offset = {0.0f, 0.25f, 0.0f}) {
        return StandInAttack::Fire(enemy.MyPosition() + offset, damage, kind);
    }
    // Fires and steps at once, for shots that need no further setup. Tests that change a shot's
    // status or knock-back use Shoot and step themselves.
    StandInAttack* Hit(const Enemy& enemy, float damage, AttackKind kind = AttackKind::Ranged) {
        StandInAttack* shot = Shoot(enemy, damage, kind);
        world.Step();
        return shot;
    }
};

TEST_F(EnemyDamageTest, AKillShowsItsNumberThenBooksTheRunThenDropsTheCoinsLargestFirst) {
    EnemyData& row = Kind(5, 3);
    // Two shots of 12 are needed: the first leaves 8, the second kills with 4 to spare.
    row.hp = 20.0f;
    row.reward = 167;
    Begin(StageType::CampaignStage);
    Enemy* enemy = Spawn(5, {0.0f, 3.0f, 0.0f});
    world.Step();
    const double total = data->totalRatio, current = data->currentRatio;

    Hit(*enemy, 12.0f);
    EXPECT_FLOAT_EQ(enemy->hp, 8.0f);
    EXPECT_FALSE(enemy->die);
    EXPECT_EQ(data->ComboCount(), 1);

    // The kill frame: the hit-reaction roll, the drop pick (coins), then each coin's launch.
    std::vector<double> draws{50.0, 1.0};
    // Each coin takes two draws, one for each axis of its launch direction. The sixth coin gets
    // 0.1 x 5 = 0.5 and 0.75, which is checked below on dropped[5].
    for (int coin = 0; coin < 6; ++coin) {
        draws.push_back(0.1 * coin);
        draws.push_back(0.75);
    }
    engine::ScriptedRandomSource& script = Script(draws);
    StandInAttack* last = Shoot(*enemy, 12.0f);
    world.Step();
    // All 14 draws are used: the two before the coins and two for each of the six coins. One more
    // or one fewer draw on the way to a kill would shift the values behind it.
    EXPECT_EQ(script.remaining(), 0u);
    // The scripted draws are used up, so the normal source has to be back before the world steps
    // on.
    engine::Random::ResetSource();

    EXPECT_FALSE(last->gameObject()->activeSelf()) << "the shot ends on the hit";
    EXPECT_EQ(enemy->hp, 0.0f) << "health never drops below 0";
    // The log spans both hits, so the first number belongs to the hit that did not kill. The
    // reward of 167 is dropped as six coins.
    EXPECT_EQ(serviceLog,
              (std::vector<std::string>{"number -12", "number -12", "budget effect", "drop 0 4 4", "drop 0 3 3",
                                        "drop 0 2 2", "drop 0 1 1", "drop 0 0 0", "drop 0 0 0"}));
    EXPECT_FLOAT_EQ(items->dropped[5]->dir.x, 0.5f);
    EXPECT_FLOAT_EQ(items->dropped[5]->dir.y, 0.75f);
    // The hit's knock-back still takes the body's first frame after the kill.
    EXPECT_NEAR(items->dropped[0]->from.y, enemy->MyPosition().y, 1e-4f) << "from where it died";
    // The kind's ratio of 3 is booked once, on the kill; the first hit adds nothing.
    EXPECT_DOUBLE_EQ(data->totalRatio, total + 3.0);
    EXPECT_DOUBLE_EQ(data->currentRatio, current + 3.0);
    // Experience is a tenth of the reward: 167 gives 16.7.
    EXPECT_NEAR(GameStatic::exp, 16.7f, 1e-4f);
    EXPECT_EQ(UserData::Instance().killSlimeCount, 1);
    EXPECT_EQ(data->ComboCount(), 2);

    EXPECT_TRUE(enemy->die);
    // The enemy leaves the living list and loses its collider in the kill frame, while its body
    // stays in the scene to fade and scroll away.
    EXPECT_EQ(CountKind(5), 0) << "it left the living list";
    EXPECT_FALSE(enemy->_circleCollider->enabled());
    EXPECT_EQ(enemy->commonState, CommonState::Death);
    EXPECT_EQ(enemy->_spriteRenderer->sortingOrder, 2);
    world.Step(Frames(1.0f));
    EXPECT_NEAR(enemy->_spriteRenderer->color.a, 0.5f, 0.02f) << "the body fades over 2 s";
    // The object is switched off by its position and not by the end of the fade, so the wait is
    // much longer than 2 s.
    EXPECT_TRUE(world.StepUntil([&] { return !enemy->gameObject()->activeSelf(); }, Frames(12.0f)));
    EXPECT_LT(enemy->MyPosition().y, Enemy::ActiveOffYpos) << "it scrolled off the field before it went";
}

TEST_F(EnemyDamageTest, ASplitterHitThreeTimesLeavesSixSlimes) {
    EnemyData& splitter = Kind(21);
    splitter.hp = 1000.0f;
    // The collider has to be large enough to take shots that land 1.5 units from the enemy's
    // position, at an offset of 0.9 and 1.2.
    splitter.colSize = 4;
    Kind(17).hp = 30.0f;
    Begin(StageType::Season);
    Enemy* enemy = Spawn(21, {0.0f, 4.0f, 0.0f});
    world.Step();
    const double current = data->currentRatio;
    // Each shot lands beside the slimes already split off, which hop up and away.
    for (int hit = 1; hit <= 3; ++hit) {
        // A shot at the default offset could meet a slime from an earlier hit instead of the
        // splitter, and the count would no longer be two per hit.
        Shoot(*enemy, 10.0f, AttackKind::Ranged, {0.9f, 1.2f, 0.0f});
        world.Step();
        EXPECT_EQ(CountKind(17), 2 * hit) << "two slimes a damaging hit";
    }
    EXPECT_FLOAT_EQ(enemy->hp, 970.0f);
    for (const Enemy* slime : Living()) {
        if (slime->enemyData.enemyIndex != 17) continue;
        // Either flag will do, since slimes from different hits are at different points of their
        // hop.
        EXPECT_TRUE(slime->isBreeding || slime->isMove) << "each hops off";
        EXPECT_TRUE(slime->gameObject()->activeSelf());
    }
    // The budget is compared with its value after the splitter's own spawn, so only the slimes
    // could have changed it.
    EXPECT_DOUBLE_EQ(data->currentRatio, current) << "split-off slimes cost no budget";
}

// With the scene's spawner switched off, the singleton hands back a fresh spawner without pools: a
// split and a direct spawn on it place nothing, and the log says once what is missing.
TEST_F(EnemyDamageTest, ASpawnerWithoutItsPoolPlacesNothingAndSaysWhy) {
    EnemyData& splitter = Kind(21);
    splitter.hp = 1000.0f;
    splitter.colSize = 4;
    Kind(17).hp = 30.0f;
    Begin(StageType::Season);
    Enemy* enemy = Spawn(21, {0.0f, 4.0f, 0.0f});
    world.Step();
    // Switching the object off is what makes the singleton give out another spawner. The fixture's
    // pointer still refers to the scene's one.
    spawner->gameObject()->SetActive(false);

    Shoot(*enemy, 10.0f, AttackKind::Ranged, {0.9f, 1.2f, 0.0f});
    world.Step();
    EXPECT_FLOAT_EQ(enemy->hp, 990.0f) << "the hit itself lands";
    EnemyManager& fresh = EnemyManager::Instance();
    // If both were the same, the spawns below would use the scene's pools and test nothing.
    ASSERT_NE(&fresh, spawner);
    fresh.SpawnEnemy(17, {0.0f, 2.0f, 0.0f});
    fresh.SpawnEnemy(21, {0.0f, 2.0f, 0.0f});
    world.Step();
    EXPECT_EQ(CountKind(17), 0) << "neither the split nor the spawn placed a slime";
    // The split and the two direct spawns all fail for the same reason, yet the error is logged
    // once and not three times.
    EXPECT_EQ(log.Count(engine::LogType::Error, "has no enemy pool"), 1);
    // Tells the fixture that this one error belongs to the test.
    expectedErrors = 1;
}

TEST_F(EnemyDamageTest, ShieldsBlockTheirKindOfAttack) {
    struct Case {
        ShieldType shield;
        AttackKind attack;
        bool attacking;
        bool blocked;
        int effectActions;
        int hits;
        const char* what;
    };
    // A blocked shot does no damage but still ends and still pushes the enemy, only less. The
    // invincible shield depends on the enemy's state as well as on the attack: it blocks until the
    // enemy attacks, and never blocks an attack of the Invincibility kind.
    const Case cases[] = {
        {ShieldType::Sword, AttackKind::Physical, false, true, 0, 1, "a sword shield against a physical shot"},
        {ShieldType::Arrow, AttackKind::Ranged, false, true, 1, 0, "an arrow shield splinters an arrow"},
        {ShieldType::Magic, AttackKind::Physical, false, false, 0, 1, "a magic shield lets a physical shot through"},
        {ShieldType::Invincibility, AttackKind::Magical, false, true, 0, 1, "invincible while not attacking"},
        {ShieldType::Invincibility, AttackKind::Magical, true, false, 0, 1, "open while it attacks"},
        {ShieldType::Invincibility, AttackKind::Invincibility, false, false, 0, 1, "but not to invincible shots"},
        {ShieldType::None, AttackKind::Ranged, false, false, 0, 1, "no shield"},
    };
    // Kinds without rules of their own.
    constexpr int First = 100;
    // The shield belongs to the kind's row, so each case gets a kind of its own: case 0 is kind
    // 100, case 1 is 101 and so on.
    for (int k = 0; k < static_cast<int>(std::size(cases)); ++k)
        Kind(First + k).shieldType = cases[k].shield;
    Begin(StageType::Season);
    for (int k = 0; k < static_cast<int>(std::size(cases)); ++k) {
        const Case& c = cases[k];
        Enemy* enemy = Spawn(First + k, {0.0f, 4.0f, 0.0f});
        world.Step();
        // The state is set by hand right before the shot, after the enemy's first frame, so that
        // it still holds when the contact is handled.
        if (c.attacking) enemy->commonState = CommonState::Attack;
        effects->etc.clear();
        StandInAttack* shot = Shoot(*enemy, 10.0f, c.attack);
        shot->knockBack = 100.0f;
        world.Step();
        EXPECT_EQ(enemy->hp, c.blocked ? 100.0f : 90.0f) << c.what;
        EXPECT_EQ(shot->effectActions, c.effectActions) << c.what;
        EXPECT_EQ(static_cast<int>(shot->hits.size()), c.hits) << c.what;
        EXPECT_FALSE(shot->gameObject()->activeSelf()) << c.what << ": the shot ends either way";
        // A block shows one effect, recorded as 0 followed by the shield's number; an unblocked
        // hit shows none.
        const std::vector<int> shown = c.blocked ? std::vector<int>{0, static_cast<int>(c.shield)} : std::vector<int>{};
        EXPECT_EQ(effects->etc, shown) << c.what;
        // 100 x 0.33 for a blocked hit, the full 100 otherwise, on a collider of size 1.
        // Its first frame has already taken the step down to 0.8 of it.
        EXPECT_NEAR(enemy->knockBackDis / 0.8f, (c.blocked ? 0.33f : 1.0f) * 0.06f, 1e-4f) << c.what;
        // The enemies of all cases stand at the same point, so each one is taken out by hand. Left
        // in place, it could catch the next case's shot.
        enemy->gameObject()->SetActive(false);
        enemy->die = true;
        UnitManager::Instance().RemoveEnemy(*enemy);
    }
}

TEST_F(EnemyDamageTest, AReflectingEnemySendsShotsBackAndIgnoresGhosts) {
    Kind(4);
    Begin(StageType::Season);
    Enemy* enemy = Spawn(4, {0.0f, 4.0f, 0.0f});
    world.Step();
    enemy->isReflection = true;
    StandInAttack* arrow = Hit(*enemy, 10.0f, AttackKind::Ranged);
    // Sending a shot back changes its layer, its owner and its skills together, so that it counts
    // as the enemy's own attack from then on.
    EXPECT_TRUE(arrow->reflected);
    EXPECT_EQ(arrow->gameObject()->layer, static_cast<int>(LayerName::Enemy));
    EXPECT_EQ(arrow->attackOwner.get(), enemy) << "the enemy owns the returned shot";
    EXPECT_EQ(arrow->offSkilles, 1);
    StandInAttack* ghost = Hit(*enemy, 10.0f, AttackKind::Ghost);
    EXPECT_FALSE(ghost->reflected);
    EXPECT_TRUE(ghost->hits.empty());
    // Neither the returned arrow nor the ghost has cost the enemy any health.
    EXPECT_EQ(enemy->hp, 100.0f);
    StandInAttack* shield = Hit(*enemy, 10.0f, AttackKind::Shield);
    EXPECT_FALSE(shield->reflected) << "shield attacks do nothing to a reflecting enemy";
}

TEST_F(EnemyDamageTest, AStatusHoldsTheEnemyUnshieldedForTwoSecondsOfGameTime) {
    EnemyData& row = Kind(2);
    row.shieldType = ShieldType::Sword;
    row.flyUse = true;
    Begin(StageType::Season);
    Enemy* enemy = Spawn(2, {0.0f, 4.0f, 0.0f});
    world.Step();

    StandInAttack* cold = Shoot(*enemy, 10.0f);
    cold->status = 1;
    // The status is set but its roll is made to fail, so the shot does its 10 damage and nothing
    // more.
    cold->freezingRoll = false;
    world.Step();
    EXPECT_EQ(enemy->commonState, CommonState::Walk) << "a freezing roll that fails holds nothing";

    StandInAttack* stun = Shoot(*enemy, 10.0f);
    // The shot is ranged, so the sword shield does not stop it and the status can take hold.
    stun->status = 3;
    world.Step();
    EXPECT_EQ(enemy->commonState, CommonState::CrowdControl);
    EXPECT_EQ(enemy->statusNum, 3);
    EXPECT_TRUE(enemy->statusObjs->GetChild(3)->gameObject()->activeSelf());
    EXPECT_EQ(enemy->enemyData.shieldType, ShieldType::None);
    EXPECT_EQ(enemy->Ani()->speed, 0.0f);
    // A held flyer scrolls with the field.
    float y = enemy->MyPosition().y;
    world.Step();
    // Held, the flyer moves at the field's 2 units a second, which is 2 / 60 of a unit in one
    // frame.
    EXPECT_NEAR(enemy->MyPosition().y, y - 2.0f / 60.0f, 1e-4f);

    StandInAttack* sword = Hit(*enemy, 10.0f, AttackKind::Physical);
    // Three hits of 10 have landed on 100. The last one is physical and would have been blocked by
    // the sword shield had the status not lifted it.
    EXPECT_FLOAT_EQ(enemy->hp, 70.0f) << "held, it has no shield";
    EXPECT_EQ(sword->hits.size(), 1u);
    EXPECT_EQ(enemy->commonState, CommonState::CrowdControl) << "a hit does not end a status";

    MyTime::SetTimeZero();
    // Three seconds exceed the status's two, so a timer on the wrong clock would have let go by
    // now.
    world.Step(Frames(3.0f));
    EXPECT_EQ(enemy->commonState, CommonState::CrowdControl) << "the status waits for the game clock";
    MyTime::SetTimeOne();
    // The frames stepped before the freeze count too, so 2.1 s is enough to pass the two seconds.
    world.Step(Frames(2.1f));
    EXPECT_EQ(enemy->commonState, CommonState::Walk);
    EXPECT_FALSE(enemy->statusObjs->GetChild(3)->gameObject()->activeSelf());
    EXPECT_EQ(enemy->enemyData.shieldType, ShieldType::Sword) << "the shield is back";
    EXPECT_EQ(enemy->Ani()->speed, 1.0f);
    y = enemy->MyPosition().y;
    world.Step();
    // With the status over it is back at its own 0.5 units a second, a quarter of the scrolling
    // speed.
    EXPECT_NEAR(enemy->MyPosition().y, y - 0.5f / 60.0f, 1e-4f) << "the flyer stops scrolling again";
}

TEST_F(EnemyDamageTest, NoDamageMeansNoReactionNumberOrSound) {
    Kind(1);
    Begin(StageType::Season);
    Enemy* enemy = Spawn(1, {0.0f, 4.0f, 0.0f});
    world.Step();
    StandInAttack* shot = Hit(*enemy, 0.0f);
    // The contact itself still reaches the shot's hit handling; only the enemy's side of it stays
    // silent.
    EXPECT_EQ(shot->hits.size(), 1u);
    EXPECT_EQ(enemy->hp, 100.0f);
    EXPECT_TRUE(numbers->shown.empty());
    EXPECT_EQ(data->ComboCount(), 0);

    // Only the flag is set, so the collider is still on and the shot does meet it. The enemy has
    // to turn the contact down itself, and the shot flies on.
    enemy->die = true;
    StandInAttack* late = Hit(*enemy, 10.0f);
    EXPECT_TRUE(late->hits.empty()) << "a dead enemy ignores contacts";
    EXPECT_TRUE(late->gameObject()->activeSelf());
}

TEST_F(EnemyDamageTest, AMidBossKillOffersTheCardOfItsPictureAndStartsItsCoolDown) {
    Kind(25, 20, true).hp = 10.0f;
    Kind(26, 20, true).hp = 10.0f;
    Monsters(StageType::Endless, {25, 26});
    Begin(StageType::Endless);
    // The boss has to be on the spawner's count before the fight, because its kill is what takes
    // the count back to 0 and starts the cool-down.
    spawner->FindBossAndCreate(25);
    ASSERT_EQ(spawner->BossCount(), 1);
    Enemy* boss = Spawn(25, {0.0f, 4.0f, 0.0f});
    world.Step();
    ASSERT_NE(boss->myhp.get(), nullptr) << "a boss gets a bar";
    const int level = data->EndlessTotalLevel();
    Hit(*boss, 50.0f);
    EXPECT_TRUE(boss->die);
    EXPECT_EQ(cards->offered, std::vector<std::string>{"025"}) << "from the picture mob025_1";
    EXPECT_EQ(spawner->BossCount(), 0);
    ASSERT_EQ(spawner->bossRatios.size(), 1u);
    EXPECT_TRUE(spawner->bossRatios[0]->on) << "its cool-down runs";
    EXPECT_EQ(data->EndlessTotalLevel(), level + 1);
    // The kind's ratio is 20, so the score is 20 x 20 = 400.
    EXPECT_EQ(data->itemScore, 400) << "ratio x 20 off the campaign";
    EXPECT_FALSE(boss->myhp->gameObject()->activeSelf()) << "the bar is hidden at the kill";

    // The key is as much of the name's characters 3 to 5 as there is; without a picture it is empty.
    struct Case {
        const char* sprite;
        const char* key;
    };
    // "mob02" has only two characters left from the fourth on and gives "02". "mob" ends right
    // there and "ab" even before it, and both have to give an empty key without failing.
    for (const Case& c : {Case{"mob02", "02"}, Case{"mob", ""}, Case{"ab", ""}, Case{nullptr, ""}}) {
        cards->offered.clear();
        Enemy* other = Spawn(26, {0.0f, 4.0f, 0.0f});
        // The picture is swapped before the killing hit because the key is taken from the sprite
        // the enemy wears at its death.
        other->_spriteRenderer->sprite = c.sprite ? engine::Sprite::Create(c.sprite, {64.0f, 64.0f}) : nullptr;
        world.Step();
        Hit(*other, 50.0f);
        EXPECT_EQ(cards->offered, std::vector<std::string>{c.key}) << (c.sprite ? c.sprite : "no picture");
    }

    // The same kind offered cards in the loop above, so the call to MainTargetBoss is the only
    // difference here.
    Enemy* main = Spawn(26, {0.0f, 4.0f, 0.0f});
    main->MainTargetBoss();
    world.Step();
    cards->offered.clear();
    Hit(*main, 50.0f);
    EXPECT_TRUE(cards->offered.empty()) << "the stage's main boss offers no card";
}

TEST_F(EnemyDamageTest, AKillOffTheCampaignScoresInsteadOfShowingTheBudgetEffect) {
    struct Case {
        StageType type;
        int itemScore;
        int budgetEffects;
        float gauge;
    };
    // The kind's ratio is 3, which gives 3 x 20 = 60 points off the campaign. The reward of 30
    // puts 30 / 3 = 10 into the gauge in the weekly stage alone.
    const Case cases[] = {
        {StageType::CampaignStage, 0, 1, 0.0f},
        {StageType::Season, 60, 0, 0.0f},
        {StageType::Weekly, 60, 0, 10.0f},
    };
    for (const Case& c : cases) {
        EnemyData& row = Kind(7, 3);
        row.hp = 5.0f;
        row.reward = 30;
        Begin(c.type);
        // The gauge starts empty, so what it holds afterwards comes from the kill.
        data->boostergauge = 0.0f;
        Enemy* enemy = Spawn(7, {0.0f, 4.0f, 0.0f});
        world.Step();
        Hit(*enemy, 10.0f);
        ASSERT_TRUE(enemy->die);
        EXPECT_EQ(data->itemScore, c.itemScore);
        EXPECT_EQ(effects->goods, c.budgetEffects);
        EXPECT_FLOAT_EQ(data->boostergauge, c.gauge) << "a weekly kill fills the dash gauge by reward / 3";
    }
}

TEST_F(EnemyDamageTest, ASuicideEnemyExplodesOnTheSquadByTheMembersAnswer) {
    Kind(17).reward = 40;
    Begin(StageType::Season);
    const EnemyState& states = *pool->enemyState;
    struct Case {
        int answer;
        const State<Enemy>* state;
        bool living;
        const char* what;
    };
    const Case cases[] = {
        {1, &states.emptyAttack, true, "the member fell: the slime sits on it"},
        {2, &states.walk, true, "an invincible member throws it back"},
        {0, &states.death, false, "the member survived: the slime is spent"},
    };
    for (const Case& c : cases) {
        StandInMember* member = StandInMember::Join({1.0f, -5.0f, 0.0f});
        // The member's answer to the contact, and not the slime, decides which of the three ways
        // the slime goes.
        member->contactResult = c.answer;
        // The slime starts 0.3 below the member, close enough to touch it without having to walk
        // there.
        Enemy* slime = Spawn(17, {1.0f, -5.3f, 0.0f});
        // The cases share one battle, so the totals are read anew for each and only the change is
        // checked.
        const double total = data->totalRatio;
        const float exp = GameStatic::exp;
        const int kills = UserData::Instance().killSlimeCount;
        world.Step(2);
        EXPECT_EQ(member->touchedBy.size(), 1u) << c.what;
        EXPECT_EQ(CountKind(17) == 1, c.living) << c.what;
        EXPECT_EQ(slime->stateMachine->GetState(), c.state) << c.what;
        EXPECT_EQ(UserData::Instance().killSlimeCount, kills) << c.what << ": never a kill";
        EXPECT_TRUE(numbers->shown.empty()) << c.what;
        EXPECT_EQ(data->ComboCount(), 0) << c.what;
        // Only a spent slime is booked: its ratio of 1 and, from a reward of 40, an experience of
        // 4. It still counts neither as a kill nor towards the combo.
        EXPECT_DOUBLE_EQ(data->totalRatio, total + (c.answer == 0 ? 1.0 : 0.0)) << c.what;
        EXPECT_NEAR(GameStatic::exp, exp + (c.answer == 0 ? 4.0f : 0.0f), 1e-4f) << c.what;
        if (c.answer == 1) {
            // A slime sitting on a fallen member has its collider off, so it can no longer touch
            // anyone or be hit.
            EXPECT_FALSE(slime->_circleCollider->enabled()) << c.what;
            EXPECT_EQ(slime->_spriteRenderer->sortingOrder, 3) << c.what;
            EXPECT_NEAR(slime->MyPosition().x, 1.0f, 1e-5f) << c.what;
        }
        if (c.answer == 2) {
            // It started at -5.3, so it has been thrown more than 0.3 units up in two frames.
            EXPECT_GT(slime->MyPosition().y, -5.0f) << c.what << ": pushed up the field";
        }
        member->gameObject()->SetActive(false);
        // The next case joins a member at the same spot, so the old one has to leave the squad's
        // list or the slime could meet the wrong one.
        UnitManager::Instance().players.clear();
        slime->gameObject()->SetActive(false);
        slime->die = true;
        UnitManager::Instance().RemoveEnemy(*slime);
    }
}

} // namespace

} // namespace battle_EnemyDamageTest
