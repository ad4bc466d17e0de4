/*
 * Checks how the attack pool hands out, reuses and adds attack objects, on the pool the AttackTest
 * fixture builds. A shot is taken with Pop_Attack, filled and shown by Fire, and given back by
 * ActiveOff, after which a later pop may return it. The tests read the pool's lists directly: one
 * list per key, with the object handed out longest ago at the front and the latest at the back.
 * The use flag, not visibility, decides whether an object is free.
 */
#include "AttackTest.h"

#include "engine/core/Debug.h"

#include <algorithm>
#include <random>
#include <set>

namespace battle_attack_AttackPoolTest {

namespace {

using attack::test::AttackTest;
using engine::Vector3;

class AttackPoolTest : public AttackTest {
protected:
    // A shot of that image put in flight, as the attack manager fills one.
    Attack* Fire(int image, bool isEnemy = false) {
        Attack* shot = pool->Pop_Attack(image, isEnemy);
        shot->SetAttackInfo({}, 1.0f, 1.0f, 100.0f, 0.0f, 0, 0, 1, 0);
        shot->gameObject()->SetActive(true);
        return shot;
    }
    std::size_t Size(int key) const { return pool->attackCase.at(key).size(); }
};

// With three squad images under keys 0 to 2, enemy image i sits under key 3 + i, so enemy image 0
// is at key 3 and enemy image 1 at key 4.
TEST_F(AttackPoolTest, EachImageHasAListWithOneObjectMadeAheadAndEnemyImagesFollowTheSquadOnes) {
    EXPECT_EQ(pool->playerLength, 3);
    EXPECT_EQ(pool->enemyLength, 2);
    ASSERT_EQ(pool->attackCase.size(), 5u);
    for (const auto& [key, list] : pool->attackCase) {
        ASSERT_EQ(list.size(), 1u) << "key " << key;
        EXPECT_FALSE(list.front()->gameObject()->activeSelf());
        EXPECT_EQ(list.front()->effectManager.get(), effects);
        EXPECT_EQ(list.front()->transform()->parent(), pool->transform());
    }
    EXPECT_EQ(pool->attackCase.at(3).front()->gameObject()->name, "EnemyShot0(Clone)") << "enemy image 0 under key 3";
    EXPECT_EQ(pool->Pop_Attack(0, true), pool->attackCase.at(3).back().get());
}

TEST_F(AttackPoolTest, TenShotsInFlightMakeTenObjectsThatTheNextTenShotsReuse) {
    std::vector<Attack*> first;
    for (int i = 0; i < 10; ++i)
        first.push_back(Fire(1));
    // The object made ahead serves the first shot, so only nine of the ten are new.
    EXPECT_EQ(Size(1), 10u);
    EXPECT_EQ(std::set<Attack*>(first.begin(), first.end()).size(), 10u);
    for (Attack* shot : first)
        shot->ActiveOff(0);
    std::vector<Attack*> next;
    for (int i = 0; i < 10; ++i)
        next.push_back(Fire(1));
    EXPECT_EQ(Size(1), 10u) << "no new object";
    // Each pop takes the first free object and moves it to the back, so ten pops turn the list of
    // ten round once and repeat the sequence.
    EXPECT_EQ(next, first) << "handed out again in the order they were first handed out";
}

TEST_F(AttackPoolTest, AnObjectHiddenInFlightIsPassedOverWithoutGrowingTheList) {
    Attack* stuck = Fire(0);
    Attack* other = Fire(0);
    other->ActiveOff(0);
    // OffAttack hides the squad's objects but leaves use set, so the stuck shot still counts as in
    // flight.
    pool->OffAttack();
    EXPECT_FALSE(stuck->gameObject()->activeSelf());
    EXPECT_TRUE(stuck->use) << "hidden, not ended";
    // The stuck object is the oldest; the free one behind it serves every shot.
    for (int i = 0; i < 10; ++i) {
        Attack* shot = Fire(0);
        EXPECT_EQ(shot, other);
        shot->ActiveOff(0);
    }
    EXPECT_EQ(Size(0), 2u);
    // This shot is not ended, so both objects are now in flight and the next Fire has to add a
    // third.
    EXPECT_EQ(Fire(0), other);
    EXPECT_EQ(Size(0), 2u);
    Fire(0);
    EXPECT_EQ(Size(0), 3u) << "a new object once every object is in flight";
}

TEST_F(AttackPoolTest, EveryShotGetsTheOldestObjectNotInFlightAndTheListGrowsOnlyWhenAllAreInFlight) {
    // Shots fired and ended in a mixed order (kept in flight up to a peak, ended at random among those
    // in flight, some hidden in flight): each shot must get the object the rule names, the first of
    // the list (oldest handed out) that is not in flight, or a new one when there is none.
    struct Case {
        unsigned seed;
        int steps;
        int peak;
        bool hideSome;
    };
    const Case cases[] = {{1, 400, 8, false}, {2, 3000, 150, false}, {3, 3000, 40, true}, {4, 600, 1, false}};
    for (const Case& c : cases) {
        const int image = 2;
        // The list carries over from one case to the next, so shots left in flight, hidden ones
        // included, are ended first. Otherwise the pool would hold shots that the new, empty
        // inFlight does not know.
        for (const engine::Ref<Attack>& shot : pool->attackCase.at(image))
            if (shot->use) shot->ActiveOff(0);
        std::mt19937 random(c.seed);
        std::vector<Attack*> inFlight;
        for (int step = 0; step < c.steps; ++step) {
            // An empty inFlight forces a shot, which also keeps the modulo below from dividing by
            // zero. With a peak of 1 the steps alternate between firing and ending, so 600 steps
            // give 300 shots.
            const bool fire = inFlight.empty() || (static_cast<int>(inFlight.size()) < c.peak && random() % 2 == 0);
            if (!fire) {
                const std::size_t pick = random() % inFlight.size();
                inFlight[pick]->ActiveOff(0);
                inFlight.erase(inFlight.begin() + static_cast<std::ptrdiff_t>(pick));
                continue;
            }
            const AttackPool::AttackList& list = pool->attackCase.at(image);
            const auto named = std::find_if(list.begin(), list.end(), [](const auto& a) { return !a->use; });
            // The expected object and the size are taken before Fire, because Fire reorders the
            // list and may lengthen it.
            Attack* expected = named == list.end() ? nullptr : named->get();
            const std::size_t sizeBefore = list.size();
            Attack* shot = Fire(image);
            if (expected) {
                ASSERT_EQ(shot, expected) << "seed " << c.seed << " step " << step;
                ASSERT_EQ(list.size(), sizeBefore) << "seed " << c.seed << " step " << step;
            } else {
                ASSERT_EQ(list.size(), sizeBefore + 1) << "seed " << c.seed << " step " << step;
            }
            ASSERT_EQ(list.back().get(), shot) << "handed out to the back";
            // A shot hidden in flight stays in flight and is never handed out again in this case.
            if (c.hideSome && random() % 10 == 0) {
                // The shot stays out of inFlight, so it is neither picked for ending nor counted
                // towards the peak.
                shot->gameObject()->SetActive(false);
                continue;
            }
            inFlight.push_back(shot);
        }
    }
}

TEST_F(AttackPoolTest, OnlyEnemyShotsInFlightAreListedForAutoPlay) {
    Attack* enemyShot = Fire(1, true);
    Attack* squadShot = Fire(1);
    ASSERT_EQ(pool->EnemyAttackList().size(), 1u);
    EXPECT_EQ(pool->EnemyAttackList().front().get(), enemyShot);
    EXPECT_EQ(enemyShot->attackPool.get(), pool);
    EXPECT_FALSE(squadShot->attackPool);
    int visited = 0;
    pool->VisitEnemyAttacks([&](const engine::Transform& shot, float speed) {
        EXPECT_EQ(&shot, enemyShot->transform());
        EXPECT_FLOAT_EQ(speed, 1.0f);
        ++visited;
    });
    EXPECT_EQ(visited, 1);
    enemyShot->ActiveOff(0);
    squadShot->ActiveOff(0);
    EXPECT_TRUE(pool->EnemyAttackList().empty());
    pool->OffAttack();
    Attack* hiddenLater = Fire(0, true);
    pool->OffAttack();
    EXPECT_TRUE(hiddenLater->gameObject()->activeSelf()) << "the squad's objects only";
}

TEST_F(AttackPoolTest, AnImageWithoutATemplateGivesNoObjectAndSaysSo) {
    engine::LogCapture log;
    // Key 3 exists but belongs to enemy image 0, so this request must be refused by the number of
    // squad images, not by a missing key.
    EXPECT_EQ(pool->Pop_Attack(3, false), nullptr);
    EXPECT_EQ(pool->Pop_Attack(2, true), nullptr);
    EXPECT_EQ(pool->Pop_Attack(-1, false), nullptr);
    EXPECT_EQ(log.Count(engine::LogType::Error, "attack image"), 3);
    // A refused request must not leave an empty list behind under a new key.
    EXPECT_EQ(pool->attackCase.size(), 5u);
}

TEST_F(AttackPoolTest, AHandedOutObjectComesBackUnderThePool) {
    Player* member = Member();
    Attack* shot = Fire(2);
    shot->transform()->SetParent(member->transform());
    shot->ActiveOff(0);
    // Image 2 has a single object, so this pop has to return the shot just ended. The parent is
    // read only after the pop.
    EXPECT_EQ(pool->Pop_Attack(2, false), shot);
    EXPECT_EQ(shot->transform()->parent(), pool->transform());
}

} // namespace

} // namespace battle_attack_AttackPoolTest
