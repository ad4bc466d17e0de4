/*
 * Runs the trap manager in a stepped world and checks when traps appear, how they warn, shoot,
 * touch and scroll, and when they leave. Tests of the schedule start a campaign stage and let the
 * clock run, while the others start a season stage and place single traps by scripting the random
 * draws that a spawn makes. Row changes come before the stage begins and before the spawn, because
 * a trap points at its row. What happened is then read from the manager's counters and alert
 * lines, from the recorded shots and from the traps themselves.
 */
#include "EnemyFieldTest.h"

#include "common/UserData.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <cmath>

namespace battle_TrapManagerTest {

namespace {

using battle::test::EnemyFieldTest;
using battle::test::StandInAttack;
using battle::test::StandInMember;
using engine::Vector3;

class TrapManagerTest : public EnemyFieldTest {
protected:
    TrapManagerTest() {
        // A warning time of a million is far more than the frames stepped in these tests, so what
        // waits for it does not come up in the middle of one.
        for (int kind = 0; kind < static_cast<int>(StageType::End); ++kind)
            Row(static_cast<StageType>(kind)).warningTime = 1e6f;
    }
    void BeginPlaying(int campaignStage) {
        BeginCampaign(campaignStage);
        GameStatic::isPlayGame = true;
    }
    // Hands out the row itself and not a copy. A spawned trap refers to the same object, as the
    // later check of Data() against &TrapRow(1) shows.
    TrapData& TrapRow(int position) { return *(*DataManager::Instance().trapData)[position]; }
    static std::vector<Trap*> Traps() {
        std::vector<Trap*> living;
        // The list can hold empty entries, which are skipped here; the caller sees the remaining
        // traps in list order, so back() is the one placed last.
        for (const auto& trap : UnitManager::Instance().traps)
            if (trap) living.push_back(trap.get());
        return living;
    }
    // Places a trap of row 0 at (x, y) with that head start on its timer.
    Trap* Place(float x, float y, float headStart) {
        // The values answer the random draws of SpawnTrap in the order it makes them, so the list
        // has to fit the path that the chosen row takes. The source is reset right after the
        // spawn, which keeps later draws from reading on in this script.
        Script({0.0, x, 0.0, y, headStart});
        traps->SpawnTrap();
        engine::Random::ResetSource();
        return Traps().back();
    }
};

TEST_F(TrapManagerTest, CampaignTrapsComeFromTheEleventhStageAfter44SecondsOfGameTime) {
    struct Case {
        int stage;
        bool traps;
    };
    for (const Case& c : {Case{10, false}, Case{11, true}}) {
        BeginPlaying(c.stage);
        // 43.9 s and then 0.2 s bracket the mark at 44 s. The 30 s after that end at 74.1 s, short
        // of another 44 s wait, so the burst count stays at 1.
        world.Step(Frames(43.9f));
        EXPECT_TRUE(Traps().empty()) << "stage " << c.stage;
        world.Step(Frames(0.2f));
        EXPECT_EQ(Traps().size(), c.traps ? 1u : 0u) << "stage " << c.stage;
        world.Step(Frames(30.0f));
        EXPECT_EQ(traps->trapSize, c.traps ? 1 : 0) << "stage " << c.stage;
    }
}

TEST_F(TrapManagerTest, TheNthBurstPlacesNTrapsSpacedByPowersOf097AndRunsOnWhileTheClockIsHeld) {
    BeginPlaying(11);
    // The engine clock time of each trap, by burst.
    std::vector<std::vector<float>> bursts(5);
    const Trap* held = nullptr;
    float heldY = 0.0f;
    // Five waits of 44 s make 220 s and the gaps inside the bursts add about 9 s, so 240 s of
    // frames are enough, and the loop still ends if a trap fails to come.
    for (int frame = 0; frame < Frames(5 * 48.0f) && bursts[4].size() < 5; ++frame) {
        world.Step();
        const int burst = traps->trapSize;
        // A time is noted only in a frame where the manager has placed more traps of this burst
        // than were noted so far. The range test comes first because a burst number of 0, before
        // the first trap, would index the vector at -1.
        if (burst < 1 || burst > 5 || static_cast<int>(bursts[burst - 1].size()) >= traps->currentSize) continue;
        bursts[burst - 1].push_back(engine::Time::time());
        // A popup holds the game clock after the fifth burst's first trap.
        if (burst == 5 && bursts[4].size() == 1) {
            held = Traps().back();
            heldY = held->MyPosition().y;
            MyTime::SetTimeZero();
        }
    }
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->MyPosition().y, heldY) << "held traps stand still";
    MyTime::SetTimeOne();
    for (int n = 1; n <= 5; ++n) {
        const std::vector<float>& times = bursts[n - 1];
        ASSERT_EQ(static_cast<int>(times.size()), n) << "burst " << n;
        for (std::size_t i = 1; i < times.size(); ++i)
            EXPECT_NEAR(times[i] - times[i - 1], std::pow(0.97f, static_cast<float>(n)), 1.0f / 60.0f + 1e-3f)
                << "burst " << n << " trap " << i;
    }
    // 0.97 to the fifth power is about 0.859. This gap spans the moment the game clock stopped, so
    // the traps within a burst are spaced by engine time.
    EXPECT_NEAR(bursts[4][1] - bursts[4][0], 0.86f, 0.02f);
    // The next burst comes 44 s of game time after the last trap of the one before.
    EXPECT_NEAR(bursts[1][0] - bursts[0][0], 44.0f, 0.05f);
    EXPECT_NEAR(bursts[2][0] - bursts[1][1], 44.0f, 0.05f);
}

TEST_F(TrapManagerTest, AnArrowTrapAnnouncesItsShotWithALineOneSecondAhead) {
    struct Case {
        AttackType attack;
        bool horizontal;
    };
    for (const Case& c : {Case{AttackType::TrapArrow, true}, Case{AttackType::TrapFireArrow, false}}) {
        TrapRow(0).attack = static_cast<int>(c.attack);
        // The timer counts sixtieths of a second. Starting at 90 of 180, it has 90 frames left
        // until the shot, and the warning comes 60 earlier, at frame 30. The loop of 100 frames
        // covers both.
        TrapRow(0).attackDelay = 180.0f;
        Begin(StageType::Season);
        Trap* trap = Place(0.5f, 12.0f, 90.0f);
        const auto& lines = c.horizontal ? traps->alertHorizon : traps->alertVertical;
        int warnedAt = -1, firedAt = -1;
        for (int frame = 1; frame <= 100 && firedAt < 0; ++frame) {
            world.Step();
            if (warnedAt < 0 && lines[0]->activeSelf()) warnedAt = frame;
            if (!attacks->fired.empty()) firedAt = frame;
        }
        EXPECT_NEAR(warnedAt, 30, 1) << "30 sixtieths after the placement";
        EXPECT_NEAR(firedAt - warnedAt, 60, 1) << "and the shot 60 sixtieths later";
        ASSERT_EQ(attacks->fired.size(), 1u);
        EXPECT_EQ(attacks->fired[0].first, c.attack);
        const Vector3 line = lines[0]->transform()->position();
        const Vector3 at = trap->MyPosition();
        if (c.horizontal) {
            EXPECT_EQ(line.x, 0.0f);
            // The line stays where it was shown while the trap scrolls on by 2 units a second.
            // Placed at 12, the trap is near 11 at the warning and near 9 at the shot, 60 frames
            // later, hence the 2 units between them.
            EXPECT_NEAR(line.y, at.y + 60.0f * 2.0f / 60.0f, 0.05f) << "at the trap's height at the warning";
        } else {
            EXPECT_EQ(line.y, 0.0f);
            EXPECT_EQ(line.x, at.x);
        }
        EXPECT_EQ(trap->Ani()->GetInteger("Attack"), 1) << "the firing pose";
    }
}

TEST_F(TrapManagerTest, WithEveryLineShownAnAlertTakesTheOneShownLongestAgo) {
    Begin(StageType::Season);
    const auto& lines = traps->alertHorizon;
    ASSERT_EQ(lines.size(), 3u);
    for (int i = 0; i < 4; ++i) {
        traps->Warning(0, {0.0f, static_cast<float>(i), 0.0f});
        // The pause gives each line a different age. Four alerts take 20 frames, well inside the
        // second a line stays up, so the fourth alert finds no hidden line and has to reuse one.
        world.Step(5);
    }
    EXPECT_EQ(lines[0]->transform()->position().y, 3.0f) << "the first line moved to the fourth alert";
    EXPECT_EQ(lines[1]->transform()->position().y, 1.0f);
    EXPECT_EQ(lines[2]->transform()->position().y, 2.0f);
    traps->Warning(0, {0.0f, 4.0f, 0.0f});
    EXPECT_EQ(lines[1]->transform()->position().y, 4.0f) << "then the second";
    world.Step(Frames(1.1f));
    for (const auto& line : lines)
        EXPECT_FALSE(line->activeSelf()) << "an alert line hides itself after its second";
}

TEST_F(TrapManagerTest, ShotsEndOnTrapsUnlessTheyPierceAndTheTrapIsUnharmed) {
    Begin(StageType::Season);
    Trap* trap = Place(0.0f, 5.0f, 0.0f);
    world.Step();
    StandInAttack* arrow = StandInAttack::Fire(trap->MyPosition(), 50.0f);
    StandInAttack* lance = StandInAttack::Fire(trap->MyPosition(), 50.0f, AttackKind::Physical);
    // The flag has to be up before the next step, since that step finds the contact and decides
    // whether the shot ends there.
    lance->piercingOn = true;
    world.Step();
    EXPECT_EQ(arrow->hits.size(), 1u);
    EXPECT_FALSE(arrow->gameObject()->activeSelf());
    EXPECT_EQ(lance->hits.size(), 1u);
    EXPECT_TRUE(lance->gameObject()->activeSelf()) << "a piercing shot passes on";
    EXPECT_TRUE(trap->gameObject()->activeSelf());
    EXPECT_TRUE(trap->_circleCollider->enabled());
}

TEST_F(TrapManagerTest, AContactTrapHurtsOnlyTheFirstMemberThatTouchesItAndKeepsScrolling) {
    TrapRow(0).attackKind = AttackKind::None;
    TrapRow(1).attackKind = AttackKind::Ranged;
    Begin(StageType::Season);
    Trap* trap = Place(0.0f, -5.0f, 0.0f);
    StandInMember* first = StandInMember::Join({0.0f, -5.0f, 0.0f});
    StandInMember* second = StandInMember::Join({0.1f, -5.0f, 0.0f});
    world.Step(2);
    // Both members overlap the trap, but the first touch switches its collider off. The sum leaves
    // open which of the two the physics reports first.
    EXPECT_EQ(first->touchedBy.size() + second->touchedBy.size(), 1u);
    EXPECT_FALSE(trap->_circleCollider->enabled());
    EXPECT_TRUE(trap->Ani()->GetBool("Death"));
    const float y = trap->MyPosition().y;
    world.Step();
    EXPECT_NEAR(trap->MyPosition().y, y - 2.0f / 60.0f, 1e-4f);

    // A trap that shoots ignores the touch.
    Script({1.0, 0.0, 12.0, 0.0});
    traps->SpawnTrap();
    engine::Random::ResetSource();
    Trap* shooter = Traps().back();
    ASSERT_EQ(shooter->Data(), &TrapRow(1));
    StandInMember* third = StandInMember::Join(shooter->MyPosition());
    world.Step(2);
    EXPECT_TRUE(third->touchedBy.empty());
    EXPECT_TRUE(shooter->_circleCollider->enabled());
}

TEST_F(TrapManagerTest, ATrapStartsAimingAndAlive) {
    Begin(StageType::Season);
    Trap* trap = Place(0.0f, 5.0f, 0.0f);
    trap->Death();
    world.Step();
    // The trap is reused in this order: hidden, given its row, shown again. The checks below show
    // that nothing of the earlier death remains.
    trap->gameObject()->SetActive(false);
    trap->SetData((*DataManager::Instance().trapData)[0]);
    trap->gameObject()->SetActive(true);
    world.Step();
    // The reset writes its parameters while the trap is hidden, so they come from the defaults.
    EXPECT_FALSE(trap->Ani()->GetBool("Death"));
    EXPECT_EQ(trap->Ani()->GetInteger("Attack"), -1);
    EXPECT_TRUE(trap->_circleCollider->enabled());
    EXPECT_EQ(trap->GetIndex(), 10);
}

TEST_F(TrapManagerTest, ATrapWithoutADelayFiresOnceOnItsFirstFrameAndGoes) {
    TrapRow(0).attack = static_cast<int>(AttackType::DropBullet);
    // With no delay the timer has already run out on the first frame, so the shot, the hiding of
    // the trap and its removal from the list all fall into one step.
    TrapRow(0).attackDelay = 0.0f;
    Begin(StageType::Season);
    Trap* trap = Place(0.0f, 5.0f, 0.0f);
    world.Step();
    EXPECT_EQ(attacks->fired.size(), 1u);
    EXPECT_FALSE(trap->gameObject()->activeSelf());
    EXPECT_TRUE(Traps().empty());
    world.Step(10);
    EXPECT_EQ(attacks->fired.size(), 1u);
}

TEST_F(TrapManagerTest, TrapsAtAnEdgeFaceInwardsAndTrapsBelowTheFieldAreCulled) {
    Begin(StageType::Season);
    GameStatic::isPlayGame = true;
    // Row 1 stands at an edge: the left one turned about the vertical axis.
    Script({1.0, 0.0, 11.0, 0.0, 1.0, 1.0, 12.0, 0.0});
    traps->SpawnTrap();
    traps->SpawnTrap();
    engine::Random::ResetSource();
    const std::vector<Trap*> edge = Traps();
    ASSERT_EQ(edge.size(), 2u);
    EXPECT_EQ(edge[0]->MyPosition(), Vector3(-4.2f, 11.0f, 0.0f));
    EXPECT_NEAR(edge[0]->transform()->right().x, -1.0f, 1e-5f);
    EXPECT_EQ(edge[1]->MyPosition(), Vector3(4.2f, 12.0f, 0.0f));
    EXPECT_NEAR(edge[1]->transform()->right().x, 1.0f, 1e-5f);

    edge[0]->transform()->SetPosition({-4.2f, -14.5f, 0.0f});
    world.Step();
    EXPECT_FALSE(edge[0]->gameObject()->activeSelf());
    EXPECT_EQ(Traps().size(), 1u);
}

} // namespace

} // namespace battle_TrapManagerTest
