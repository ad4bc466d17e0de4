// A synthesis the server refuses: the loopback server answers {"statusCode": 500}, a failure for good,
// so the request's completion never runs and the client changes nothing, queues no refund and shows
// no result; the screen is back to no choice and the next merge works.
#include "../../network/NetWorkFixture.h"
#include "MergeTest.h"

#include "network/NetWorkEndpoints.h"
#include "support/LoopbackHttpServer.h"

#include <chrono>
#include <thread>

namespace merge::test::popups_merge_MergeFailureTest {
namespace {

using View = InventoryView;
using T = NetWorkURLType;

// Runs merges against a real HTTP exchange on the local machine that ends in refusal. The
// constructor points the shared network manager at the loopback server and hangs in an overlay
// that counts error notices; the destructor takes both away again. Each pass compares a snapshot
// of the player's state before and after the refusals, then switches to the recording transport
// and merges normally.
class MergeFailureTest : public MergeTest {
protected:
    MergeFailureTest() {
        NetWorkManager::Settings().SetBaseUrl("http://127.0.0.1:" + std::to_string(server.port()));
        NetWorkManager::Instance().Clear();
        overlay = engine::GameObject::Create("NetWorkPopup")->AddComponent<FakeOverlay>();
        NetWorkManager::Instance().SetOverlay(overlay);
        // The HTTP status is 200 and the refusal stands in the body, so the transfer itself
        // succeeds and only the reading of the reply can detect the failure.
        for (T type : {T::POST_UseUnitMerge, T::POST_UseEquipmentMerge})
            server.Script(std::string(FindNetWorkEndpoint(type)->path), {200, {}, R"({"statusCode": 500})"});
    }
    ~MergeFailureTest() override {
        // The manager outlives the test, so the overlay pointer and the base URL must not stay in
        // it.
        NetWorkManager::Instance().SetOverlay(nullptr);
        NetWorkManager::Settings() = NetWorkSettings();
    }

    // Frames with a little real time between them, so that the loopback transfer progresses.
    bool StepUntil(const std::function<bool()>& done) {
        // Stops after 3000 steps if the condition never holds, so a hanging request ends in a
        // failed assertion and not an endless loop.
        return world.StepUntil(
            [&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return done();
            },
            3000);
    }

    // Records each item's address with its tier, level and list index, so a replaced, moved or
    // altered item makes two snapshots differ, as does any change in the scrolls, gold or quest
    // progress recorded here.
    struct Snapshot {
        std::vector<std::tuple<const Item*, int, int, int>> items;
        int scrolls, gold;
        std::vector<int> quests;
        bool operator==(const Snapshot&) const = default;
    };
    static Snapshot Take() {
        Snapshot snapshot{{}, goods().experienceScroll[0], goods().gold, {}};
        for (ItemType type : {ItemType::Unit, ItemType::Equipment})
            for (const auto& [kind, items] : data().ownItemList[type])
                for (const auto& item : items)
                    snapshot.items.emplace_back(item.get(), item->tier, item->level, item->listIndex);
        for (QuestType type : {QuestType::Daily, QuestType::AchieveMent})
            for (const QuestData& quest : data().questList[type])
                snapshot.quests.push_back(quest.currentClearValue);
        return snapshot;
    }

    // Members are constructed before the constructor's body runs, so the port is known when the
    // base URL is built.
    engine::test::LoopbackHttpServer server;
    FakeOverlay* overlay = nullptr;
};

TEST_F(MergeFailureTest, ARefusedSynthesisChangesNothingAndTheNextMergeWorks) {
    for (View view : {View::Unit, View::Equipment}) {
        SCOPED_TRACE(static_cast<int>(view));
        // Takes out the recording transport so that requests reach the loopback server. The second
        // pass needs this again because the first one ends with the recording transport set.
        NetWorkManager::Instance().SetTransport(nullptr);
        // The server and the overlay serve both passes, so requests and notices are compared with
        // counts taken at the start of each.
        const std::size_t requestsBefore = server.Requests().size();
        const auto a = Own(view, 10, 2, 1), b = Own(view, 10, 3, 1), c = Own(view, 10, 4, 1);
        const auto d = Own(view, 10, 5, 1), e = Own(view, 10, 6, 1), f = Own(view, 10, 7, 1);
        Open(view);
        const Snapshot before = Take();
        const int errors = overlay->errorMessages;
        audio().Clear();
        for (const auto& item : {a, b, c})
            Pick(*item);
        Press(merge(), "MergeBtn");
        // mergeOn falls when the merge routine has ended, also after a refusal; the state is
        // compared only then.
        ASSERT_TRUE(StepUntil([this] { return !merge().mergeOn; }));
        EXPECT_EQ(Take(), before);
        EXPECT_EQ(server.Requests().size(), requestsBefore + 1) << "the synthesis only, no refund";
        EXPECT_EQ(overlay->errorMessages, errors + 1) << "the network notice";
        EXPECT_FALSE(result().popupActive());
        EXPECT_EQ(audio().Starts(MergeSound()), 0);
        EXPECT_EQ(merge().mergeCount, 0);
        EXPECT_FALSE(MarkerShown(0));
        EXPECT_EQ(ShownItems(merge()).size(), 6u) << "the full list again";

        // Merge-all is refused the same way.
        Press(merge(), "MergeAllBtn");
        ASSERT_TRUE(StepUntil([this] { return !merge().mergeOn; }));
        // Compared with the same snapshot as before the first attempt, so the two refusals
        // together must leave no trace.
        EXPECT_EQ(Take(), before);
        EXPECT_FALSE(result().popupActive());

        // The next merge, with a server that takes it.
        NetWorkManager::Instance().SetTransport(&net);
        // Uses the three items not tried by hand before. d goes from tier 1 to 2, which shows that
        // the refused merges left neither a stuck choice nor a lock.
        for (const auto& item : {d, e, f})
            Pick(*item);
        ASSERT_TRUE(Enabled(MergePopup::MergeButton));
        Press(merge(), "MergeBtn");
        Settle();
        EXPECT_EQ(d->tier, 2);
        EXPECT_TRUE(result().popupActive());
        Press(result(), "DoneBtn");
        merge().SetClosePopUp(0);
    }
}

} // namespace
} // namespace merge::test::popups_merge_MergeFailureTest
