// The exhibition preview, through its control: a tap on the top bar's account level badge.
#include "LobbyTutorialTest.h"

#include "ui/DungeonPopup.h"
#include "ui/EndlessPopup.h"

namespace tutorial::test::tutorial_TutorialPreviewTest {
namespace {

// Both tests tap "LevelBadge" on an opened lobby and compare the player's data and the posts
// before and after. The first follows a preview that is granted, from the gifts in memory through
// the queued posts, and the second covers the two conditions that stop it.
class TutorialPreviewTest : public LobbyTutorialTest {
protected:
    // The flag is static and outlives the fixture. Left true by the first test, it would fail the
    // second, which expects false after a tap that does nothing.
    ~TutorialPreviewTest() override { GameStatic::vellmoVer = false; }
    // Reduces the packets to their types in sending order. It reads the live list, so after
    // `net.sent.clear()` it starts again from empty.
    std::vector<NetWorkURLType> Sent() {
        std::vector<NetWorkURLType> sent;
        for (const NetWorkServeDatas& packet : net.sent)
            sent.push_back(packet.netWorkURLType);
        return sent;
    }
};

TEST_F(TutorialPreviewTest, ThePreviewGrantsUnlocksAndPostsTheStoriesOnceTheExperienceIsIn) {
    using T = NetWorkURLType;
    // One pending tutorial keeps the frame that runs the preview alive; with an empty list the
    // same tap does nothing, as the second test shows.
    Pending({0});
    data().userInfo.campaignStage = 2;
    // A story already begun, to be told apart from one without an entry: "ip_3" must go from 4 to
    // 5, while "ip_4" must stay absent.
    data().ipDungeon["ip_3"] = 4;
    Open();
    finger.Click("LevelBadge");
    world.Step();
    for (int hero = 0; hero < 10; ++hero) {
        EXPECT_TRUE(data().heroList[static_cast<std::size_t>(hero)]->isOwn) << hero;
        EXPECT_EQ(data().heroList[static_cast<std::size_t>(hero)]->level, 1) << hero;
        EXPECT_EQ(data().heroList[static_cast<std::size_t>(hero)]->piece, 500) << hero;
    }
    // The upper bound of the grant: heroes 0 to 9 are given, hero 10 is not.
    EXPECT_FALSE(data().heroList[10]->isOwn);
    EXPECT_EQ(goods().experienceScroll[0], 500);
    EXPECT_EQ(goods().experienceScroll[1], 500);
    for (int tutorial = 0; tutorial < TutorialUI::TutorialCount; ++tutorial)
        EXPECT_TRUE(Done(tutorial)) << tutorial;
    EXPECT_EQ(data().userInfo.campaignStage, 3);
    EXPECT_TRUE(GameStatic::vellmoVer);

    // The experience goes first, and the rest waits for its reply.
    NetWorkManager::Instance().GetServerData();
    // One packet is out although more are queued; a single round of replies then lets exactly the
    // next one go.
    ASSERT_EQ(Sent(), (std::vector<T>{T::POST_ClearMainStageInfo}));
    net.ReplyAll();
    ASSERT_EQ(Sent(), (std::vector<T>{T::POST_ClearMainStageInfo, T::POST_UserLevelAndExpProcess}));
    EXPECT_EQ(net.sent[1].requestValue, (std::vector<RequestValue>{4200}));
    // Emptied so that the list filled by `Settle` holds just what follows the experience post.
    net.sent.clear();
    Settle();
    std::vector<T> stories;
    std::vector<std::vector<RequestValue>> values;
    // Other posts may lie between the stories. Filtering them out pins the order of the stories
    // among themselves and nothing else.
    for (const NetWorkServeDatas& packet : net.sent)
        if (packet.netWorkURLType == T::POST_UseIPDungeonInfo || packet.netWorkURLType == T::POST_UseDestinyDungeonInfo) {
            stories.push_back(packet.netWorkURLType);
            values.push_back(packet.requestValue);
        }
    // Twelve pairs. It is an ASSERT because the loop below indexes up to 23 and would read past a
    // shorter list.
    ASSERT_EQ(stories.size(), 24u);
    for (int story = 0; story < 12; ++story) {
        const auto at = static_cast<std::size_t>(story * 2);
        EXPECT_EQ(stories[at], T::POST_UseIPDungeonInfo);
        // The posted number is the story's own index, not the progress in memory: "ip_3" goes out
        // with 3 although its entry stands at 5.
        EXPECT_EQ(values[at], (std::vector<RequestValue>{"ip_" + std::to_string(story), story}));
        EXPECT_EQ(stories[at + 1], T::POST_UseDestinyDungeonInfo);
        EXPECT_EQ(values[at + 1], (std::vector<RequestValue>{"destiny_" + std::to_string(story), story}));
    }
    EXPECT_EQ(data().ipDungeon["ip_3"], 5) << "a story already begun goes one further in memory";
    // `count` is used because `operator[]` would insert the missing entry.
    EXPECT_EQ(data().ipDungeon.count("ip_4"), 0u);
    EXPECT_TRUE(Named<DungeonPopup>("DungeonPopup").popupActive());
    EXPECT_TRUE(Named<EndlessPopup>("EndlessPopup").popupActive());
    EXPECT_EQ(tutorial().notCompleteTutorials, (std::vector<int>{0})) << "the running list is kept";

    // A second time: nothing.
    net.sent.clear();
    // The list was emptied just before, so a single post caused by this tap would show.
    finger.Click("LevelBadge");
    world.Step();
    Settle();
    EXPECT_TRUE(net.sent.empty());
    EXPECT_EQ(data().userInfo.campaignStage, 3);
}

// At the first campaign stage; and with no tutorial pending, when the frame that runs it is gone.
TEST_F(TutorialPreviewTest, AtTheFirstCampaignStageOrWithTheFrameGoneThePreviewDoesNothing) {
    // Each case breaks one condition and keeps the other: stage 1 with a tutorial pending, then
    // stage 2 with none.
    const struct Case {
        int campaignStage;
        bool pending;
    } cases[] = {{1, true}, {2, false}};
    for (const Case& c : cases) {
        if (c.pending) {
            Pending({0});
        } else {
            Pending({});
        }
        data().userInfo.campaignStage = c.campaignStage;
        Open();
        finger.Click("LevelBadge");
        world.Step();
        Settle();
        EXPECT_TRUE(net.sent.empty()) << c.campaignStage;
        EXPECT_FALSE(GameStatic::vellmoVer);
        EXPECT_FALSE(data().heroList[0]->isOwn);
        EXPECT_EQ(data().userInfo.campaignStage, c.campaignStage);
    }
}

} // namespace
} // namespace tutorial::test::tutorial_TutorialPreviewTest
