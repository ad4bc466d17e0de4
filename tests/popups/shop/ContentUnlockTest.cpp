/*
 * Checks the shop's content unlock: when its layer is on screen, and what its button grants and
 * sends. The first test runs the lobby with a remote value absent, false and true; the second
 * presses the button and follows the grants through the queued requests. The unlock has two
 * stages, one experience request and then, after its reply, everything else, so the second test
 * must answer that request before it looks at the rest. Both tests set up the remote configuration
 * before they open the lobby.
 */
#include "ShopTest.h"

#include "common/GameDefine.h"
#include "engine/core/Object.h"
#include "login/FirebaseManager.h"

namespace popups_shop_ContentUnlockTest {

namespace {

class ContentUnlockTest : public shop::test::ShopTest {
protected:
    // A live analytics front kept across scenes, as the intro leaves it, whose remote value
    // "ShowContentUnlock" is `shown`; it starts no service here. Its creation takes over the
    // analytics binding, which the test takes back to record the events.
    void LiveRemoteConfiguration(bool shown) {
        engine::GameObject* holder = engine::GameObject::Create("FirebaseManager");
        auto* manager = holder->AddComponent<FirebaseManager>();
        manager->SetEnabled(false);
        // The lobby is opened after this call, so the holder has to outlive the scene change for
        // the shop to find it.
        engine::DontDestroyOnLoad(holder);
        manager->constant->ShowContentUnlock->SetAsBool(shown);
        UiAnalytics::Install(&analytics);
    }
    static bool LayerShown() { return shop().contentUnlockLayer->activeInHierarchy(); }
};

TEST_F(ContentUnlockTest, TheDeveloperLayerShowsExactlyWhenTheRemoteConfigurationAsksForIt) {
    struct Case {
        const char* what;
        int remote;  // -1: no live analytics front
        bool shown;
    };
    // The first two cases tell a missing front apart from one that answers false; both must leave
    // the layer hidden.
    const Case cases[] = {{"no remote configuration", -1, false}, {"ShowContentUnlock false", 0, false},
                          {"ShowContentUnlock true", 1, true}};
    for (const Case& c : cases) {
        if (c.remote >= 0) LiveRemoteConfiguration(c.remote == 1);
        OpenLobby();
        Settle();
        finger.Click("StoreTogle");
        world.Step();
        ASSERT_TRUE(shop().popupActive()) << c.what;
        EXPECT_EQ(LayerShown(), c.shown) << c.what;
        // The holder survives scene loads, so it is removed by hand; otherwise the next case would
        // find the front of this one beside its own.
        if (auto* manager = engine::FindObjectOfType<FirebaseManager>()) engine::Destroy(manager->gameObject());
        world.Step();
        // Binds the recording analytics again, so the next case starts with the same binding
        // whether or not it creates a front.
        UiAnalytics::Install(&analytics);
    }
}

TEST_F(ContentUnlockTest, TheUnlockGrantsExperienceThenHeroesCurrenciesTutorialsAndTheStories) {
    LiveRemoteConfiguration(true);
    // Both values are set up to show a difference later: ip_3 has a record that must rise from 2
    // to 3, while ip_4 has none and must get none. Tutorial 9 starts uncleared and must stay so,
    // although the unlock clears the others.
    data().ipDungeon["ip_3"] = 2;
    data().tutorialIsClear[9] = false;
    OpenLobby();
    Settle();
    // Drops the requests and events of opening the lobby, so what follows comes from the button
    // alone.
    Queued();
    analytics.sent.clear();
    const int gold = goods().gold;

    shop().ButtonFuntion("ContentUnLockBtn", "");
    ASSERT_EQ(analytics.Names(), std::vector<std::string>{"ContentUnLock"});
    EXPECT_TRUE(analytics.sent[0].data.empty());
    EXPECT_EQ(analytics.sent[0].count, 1);
    // The experience goes first, and the rest waits for its reply.
    world.Step(20);
    // Twenty frames without a reply must grant nothing; a hero or gold arriving here would mean
    // the second stage did not wait.
    EXPECT_FALSE(data().heroList[0]->isOwn);
    EXPECT_EQ(goods().gold, gold);
    // The scripted reply only raises the level, standing in for the server's answer to the
    // experience request.
    net.replies[NetWorkURLType::POST_UserLevelAndExpProcess] = [] { data().userInfo.userLevel = 20; };
    net.ReplyAll();
    // Exactly one request may have gone out since the last count, which shows that nothing else
    // was sent along with the experience.
    ASSERT_EQ(net.sent.size(), seen + 1);
    const NetWorkServeDatas& experience = net.sent.back();
    EXPECT_EQ(experience.netWorkURLType, NetWorkURLType::POST_UserLevelAndExpProcess);
    EXPECT_EQ(experience.requestValue, (std::vector<RequestValue>{4200}));
    // Moves the mark past the experience request, so the Queued() call below returns only the
    // second stage.
    seen = net.sent.size();
    world.Step(2);
    const std::vector<NetWorkServeDatas> after = Queued();
    for (int hero = 0; hero < 12; ++hero) {
        const Unit& unit = *data().heroList[static_cast<std::size_t>(hero)];
        // Heroes 0 to 9 are granted with 500 pieces each; 10 and 11 are checked as well to show
        // where the grant ends.
        EXPECT_EQ(unit.isOwn, hero < 10) << hero;
        EXPECT_EQ(unit.piece, hero < 10 ? 500 : 0) << hero;
    }
    EXPECT_EQ(data().ownItemList[ItemType::Material][2][4]->count, 500) << "the piece material follows the hero";
    EXPECT_EQ(goods().vel, 5'000'000);
    EXPECT_EQ(goods().gold, 5'000'000);
    EXPECT_EQ(goods().experienceScroll, (std::array<int, 2>{500, 500}));
    for (int tutorial = 0; tutorial < GameDefine::TutorialSize; ++tutorial)
        EXPECT_EQ(data().tutorialIsClear[static_cast<std::size_t>(tutorial)], tutorial != 9) << tutorial;
    EXPECT_EQ(data().ipDungeon.at("ip_3"), 3);
    EXPECT_EQ(data().ipDungeon.count("ip_4"), 0u);

    std::vector<int> heroes;
    // The currencies change in the player data without either of their usual pushes, while each
    // granted hero is pushed by its index, in ascending order.
    for (const NetWorkServeDatas& request : after) {
        EXPECT_NE(request.netWorkURLType, NetWorkURLType::POST_UseMoneys);
        EXPECT_NE(request.netWorkURLType, NetWorkURLType::POST_UnitExpAndTickets);
        if (request.netWorkURLType == NetWorkURLType::POST_UseHeroCharacts)
            heroes.push_back(std::get<std::int32_t>(request.requestValue.at(0)));
    }
    EXPECT_EQ(heroes, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // Last come the stories: each side story and destiny story, alternating, 0 to 11.
    ASSERT_GE(after.size(), 24u);
    // Twelve stories with two requests each make the last 24 entries. Story 3, for example, sits
    // at places 6 and 7, as ip_3 and destiny_3, both with the value 3. The side story is pushed
    // for ip_4 too, though the player has no record of it.
    const std::vector<NetWorkServeDatas> stories(after.end() - 24, after.end());
    for (int story = 0; story < 12; ++story) {
        const NetWorkServeDatas& side = stories[static_cast<std::size_t>(2 * story)];
        const NetWorkServeDatas& destiny = stories[static_cast<std::size_t>(2 * story + 1)];
        EXPECT_EQ(side.netWorkURLType, NetWorkURLType::POST_UseIPDungeonInfo) << story;
        EXPECT_EQ(side.requestValue, (std::vector<RequestValue>{"ip_" + std::to_string(story), story})) << story;
        EXPECT_EQ(destiny.netWorkURLType, NetWorkURLType::POST_UseDestinyDungeonInfo) << story;
        EXPECT_EQ(destiny.requestValue, (std::vector<RequestValue>{"destiny_" + std::to_string(story), story}))
            << story;
    }
}

} // namespace

} // namespace popups_shop_ContentUnlockTest
