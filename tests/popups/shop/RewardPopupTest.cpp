/*
 * Drives the rewards popup inside a running lobby through both of its ways to open. Given amounts
 * and a reward list, closing it sends gold and gem icons flying; given slots that already hold
 * rewards, it flies nothing. The tests step the world themselves and count frames, which is how
 * they measure the pace of the slots' reveal and the length of the icons' flight. The last test
 * builds a second popup beside the first and expects the later one to go away.
 */
#include "ShopTest.h"

#include "engine/core/Object.h"

#include <algorithm>
#include <set>

namespace popups_shop_RewardPopupTest {

namespace {

using engine::test::UiDriver;

class RewardPopupTest : public shop::test::ShopTest {
protected:
    RewardPopupTest() {
        OpenLobby();
        Settle();
    }

    // The list already holds every slot right after opening, so its size says nothing about the
    // reveal; the active flag of each slot does.
    static int ShownSlots() {
        const auto& slots = rewardPopup().scrollslots;
        return static_cast<int>(std::count_if(slots.begin(), slots.end(), [](const auto& s) { return s->activeSelf(); }));
    }
    // Presses the button at its place on the screen and runs one frame before the caller looks at
    // the result.
    void PressDone() {
        finger.Click(UiDriver::ScreenPoint(*rewardPopup().GetButton("DoneBtn")->gameObject()));
        world.Step();
    }

    // The icons of one currency kind in flight, watched frame by frame: the most at once, where each
    // one started, and the frame by which the last had landed.
    struct Flight {
        // The peak within one frame, not the total launched: an icon that lands before another
        // takes off does not raise it.
        int most = 0;
        std::vector<engine::Vector3> starts;
        // Stays -1 when no icon flew, or when some were still in the air at the end of the watch.
        int landedBy = -1;
    };
    // Samples first and steps afterwards, so frame 0 is the state at the call. Icons active on
    // frames 0 to 59 and gone on frame 60 give a landedBy of 60. The world has moved on by the
    // given number of frames on return.
    std::array<Flight, 2> Watch(int frames) {
        std::array<Flight, 2> flights;
        // Remembers icons by address, so an icon adds its start position once, on the first frame
        // it is seen active.
        std::array<std::set<const engine::RectTransform*>, 2> seenIcons;
        for (int frame = 0; frame < frames; ++frame) {
            for (int kind = 0; kind < 2; ++kind) {
                int active = 0;
                for (const auto& icon : UIEffectManager::Instance().goods[static_cast<std::size_t>(kind)]) {
                    if (!icon || !icon->gameObject()->activeSelf()) continue;
                    ++active;
                    if (seenIcons[kind].insert(icon.get()).second) flights[kind].starts.push_back(icon->position());
                }
                Flight& flight = flights[static_cast<std::size_t>(kind)];
                flight.most = std::max(flight.most, active);
                // The test on the peak keeps the empty frames before take-off from counting as a
                // landing, and the test on landedBy keeps the first such frame.
                if (active == 0 && flight.most > 0 && flight.landedBy < 0) flight.landedBy = frame;
            }
            world.Step();
        }
        return flights;
    }
};

TEST_F(RewardPopupTest, ClosingFliesTheAnnouncedGoldAndGemsFromTheOriginAndTheSlotFormFliesNone) {
    const std::vector<RewardInfo> pass{{RewardType::Money, 0, 500}, {RewardType::Money, 0, 100},
                                       {RewardType::Money, 1, 20}};
    // The announced amounts match the list: 500 + 100 gold and 20 gems.
    rewardPopup().SetRewardsOpen(600, 20, pass);
    world.Step(60);
    ASSERT_TRUE(rewardPopup().popupActive());
    PressDone();
    EXPECT_FALSE(rewardPopup().popupActive());
    EXPECT_EQ(rewardPopup().gold, 0);
    EXPECT_EQ(rewardPopup().vel, 0);
    EXPECT_TRUE(rewardPopup().scrollslots.empty()) << "the grid is emptied";

    const auto flights = Watch(150);
    EXPECT_EQ(flights[UIEffectManager::Gold].most, 6) << "one icon per 100 gold";
    EXPECT_EQ(flights[UIEffectManager::Gem].most, 10) << "at most ten icons";
    for (const auto& flight : flights)
        for (const engine::Vector3& start : flight.starts)
            EXPECT_LE(start.magnitude(), 1.0f) << "icons start around the world origin";
    // The ten gem icons take off over about half a second, then all fly for the 0.5 s delay.
    EXPECT_GT(flights[UIEffectManager::Gem].landedBy, 50);
    // At 60 frames a second that is about 30 frames of take-off and 30 of flight, so some 60 in
    // all, inside the window of 51 to 74. Icons that never land leave landedBy at -1, which the
    // lower bound above catches.
    EXPECT_LT(flights[UIEffectManager::Gem].landedBy, 75);

    // The slot form announces what some slots hold, and flies nothing.
    std::vector<engine::GameObject*> made;
    std::vector<RewardSlot*> slots;
    for (const RewardInfo& reward : pass) {
        made.push_back(PlaceRewardSlot(engine::GameObject::Find("PopupLayer")->transform(), {0.0f, 0.0f}));
        slots.push_back(made.back()->GetComponent<RewardSlot>());
        slots.back()->SetReward(reward);
    }
    // The slots hold the same three rewards as before, so the missing flight comes from the way of
    // opening and not from the rewards.
    rewardPopup().SetRewardsOpen(slots);
    world.Step(60);
    EXPECT_EQ(ShownSlots(), 3);
    PressDone();
    const auto none = Watch(60);
    EXPECT_EQ(none[UIEffectManager::Gold].most, 0);
    EXPECT_EQ(none[UIEffectManager::Gem].most, 0);
}

TEST_F(RewardPopupTest, RewardsShowThreeToARowOneEveryThreeTenthsOfASecond) {
    std::vector<RewardInfo> rewards;
    // Counts of 100 to 700 tell the slots apart, so the check below proves their order as well as
    // their number.
    for (int i = 0; i < 7; ++i)
        rewards.emplace_back(RewardType::Money, 0, 100 * (i + 1));
    rewardPopup().SetRewardsOpen(0, 0, rewards);
    ASSERT_EQ(rewardPopup().scrollslots.size(), 7u);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(rewardPopup().scrollslots[i]->GetComponent<RewardSlot>()->ThisRewardInfo()->rewardCount, 100 * (i + 1));

    // The first at once, then one more every 0.3 s: 18 frames at 60 a second (19 when the sum of
    // the frame times falls a hair short).
    EXPECT_EQ(ShownSlots(), 1);
    // The 0 stands for the first slot, which is shown before any frame has run.
    std::vector<int> revealedAt{0};
    // Six further reveals of at most 19 frames end by frame 114; the limit of 200 merely stops the
    // loop if the reveal stalls.
    for (int frame = 1; frame <= 200 && ShownSlots() < 7; ++frame) {
        const int before = ShownSlots();
        world.Step();
        // Adds one entry for a frame however many slots appear in it, so two slots revealed
        // together leave fewer than seven entries and fail the check below.
        if (ShownSlots() > before) revealedAt.push_back(frame);
    }
    ASSERT_EQ(revealedAt.size(), 7u);
    for (std::size_t i = 1; i < revealedAt.size(); ++i) {
        EXPECT_GE(revealedAt[i] - revealedAt[i - 1], 18) << i;
        EXPECT_LE(revealedAt[i] - revealedAt[i - 1], 19) << i;
    }

    // Positions grow upwards, so a lower row has the smaller y; hence the row distance is taken as
    // the first row minus the second.
    const auto at = [](int i) { return rewardPopup().scrollslots[i]->rectTransform()->anchoredPosition(); };
    constexpr float Across = RewardSlotSize.x + RewardPopup::SlotXGap;
    constexpr float Down = RewardSlotSize.y + RewardPopup::SlotYGap;
    EXPECT_FLOAT_EQ(at(1).x - at(0).x, Across);
    EXPECT_FLOAT_EQ(at(2).x - at(1).x, Across);
    EXPECT_FLOAT_EQ(at(1).y, at(0).y);
    EXPECT_FLOAT_EQ(at(3).x, at(0).x) << "the fourth starts the second row";
    EXPECT_FLOAT_EQ(at(0).y - at(3).y, Down);
    EXPECT_FLOAT_EQ(at(0).y, -(RewardPopup::FirstRowGap + RewardSlotSize.y / 2.0f));
}

TEST_F(RewardPopupTest, ASecondPopupInTheSceneRemovesItself) {
    RewardPopup* first = RewardPopup::Instanse();
    ASSERT_NE(first, nullptr);
    engine::GameObject* second = BuildRewardPopup(engine::GameObject::Find("DialogLayer")->transform());
    // The reference turns false once its object is destroyed, so it can be tested after the step,
    // when the plain pointer may no longer be valid.
    const engine::Ref<engine::GameObject> made(second);
    world.Step();
    EXPECT_FALSE(made) << "the later popup's object is gone";
    EXPECT_EQ(RewardPopup::Instanse(), first);
    EXPECT_EQ(engine::FindObjectsOfType<RewardPopup>().size(), 1u);
}

} // namespace

} // namespace popups_shop_RewardPopupTest
