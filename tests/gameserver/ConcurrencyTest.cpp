// Fifty clients log in and push changes at the same moment; no update is lost and the database
// stays consistent. Every client makes a fixed number of requests, so the test ends by itself.
#include "TestServer.h"

#include "gameserver/SqlConnection.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace gameserver::test::gameserver_ConcurrencyTest {
namespace {

using T = NetWorkURLType;

// At least eleven are needed, because the check on the last row reads index 10 of the ranking
// window. The same number sizes the barrier in Play and gives the expected counts of accounts and
// ranks.
constexpr int Clients = 50;
constexpr int Rounds = 12;

// Each thread writes only its own Client, and the main thread reads it after the join, so the
// fields need no lock.
struct Client {
    std::string token;
    bool contestedName = false;
    int failures = 0;
};

// Runs on one thread per client. Refused calls are counted in the Client and not asserted here, so
// the main thread can report them with the client's number.
void Play(const TestServer& test, int index, Client& client, std::atomic<int>& ready) {
    client.token = test.Guest();
    // Everyone waits for everyone, so the pushes below overlap.
    ready.fetch_add(1);
    // The wait ends only when all fifty threads have counted themselves, so the number of threads
    // started must equal Clients, or the loop would spin forever.
    while (ready.load() < Clients)
        std::this_thread::yield();
    const int week = test.Call(T::Get_EventData, {}, client.token).body.GetInt("weeklyN");
    // All clients ask for the same name and one may get it. A refusal is expected here and becomes
    // a failure only if the client's own unique name is refused as well.
    client.contestedName = test.Call(T::POST_SetNickName, {std::string("Contested")}, client.token).Ok();
    if (!client.contestedName && !test.Call(T::POST_SetNickName, {"Client" + std::to_string(index)}, client.token).Ok())
        ++client.failures;
    for (int round = 0; round < Rounds; ++round) {
        // The remainder keeps the kind within 0 to 14, the range the test sums over afterwards.
        // With the ten values of -1 added below, a push carries fifteen values.
        std::vector<RequestValue> unit{false, round % 15, -1, 1, 0};
        for (int i = 0; i < 10; ++i)
            unit.emplace_back(-1);
        // The gold tells client and round apart: client 7 in round 3 pushes 7003. The chain stops
        // at the first refusal, so a round adds at most one failure.
        const bool done = test.Call(T::POST_UseMoneys, {index * 1000 + round, round}, client.token).Ok() &&
                          test.Call(T::POST_UseNormalCharacts, unit, client.token).Ok() &&
                          test.Call(T::POST_UseEndlessDungeonInfo, {week, index * 100 + round}, client.token).Ok() &&
                          test.Call(T::Get_Moneys, {}, client.token).Ok();
        if (!done) ++client.failures;
    }
}

TEST(ConcurrencyTest, FiftyClientsAtOnceLoseNoUpdate) {
    TestServer test;
    // Sized before the threads start, because they hold references to the elements and a growing
    // vector would move them.
    std::vector<Client> clients(Clients);
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < Clients; ++i)
        threads.emplace_back(Play, std::cref(test), i, std::ref(clients[static_cast<std::size_t>(i)]), std::ref(ready));
    for (std::thread& thread : threads)
        thread.join();

    int contested = 0;
    for (int i = 0; i < Clients; ++i) {
        const Client& client = clients[static_cast<std::size_t>(i)];
        EXPECT_EQ(client.failures, 0) << "client " << i;
        contested += client.contestedName ? 1 : 0;
        const engine::Json money = test.Call(T::Get_Moneys, {}, client.token).body;
        // Pushes set the balance and do not add to it, so the last round decides: client 7 must
        // end at 7000 + 11 = 7011.
        EXPECT_EQ(money.GetInt("gold"), i * 1000 + Rounds - 1) << "the last push of client " << i;
        const engine::Json units = test.Call(T::Get_NormalCharacts, {}, client.token).body;
        std::size_t held = 0;
        for (int kind = 0; kind < 15; ++kind)
            held += units.GetArray(std::to_string(kind)).Size();
        // Twelve pushed units on top of the three a guest already holds make fifteen.
        EXPECT_EQ(held, 3u + Rounds) << "client " << i;
    }
    EXPECT_EQ(contested, 1) << "one name, one holder";

    const engine::Json rank = test.Call(T::Get_EndleesRank, {}, clients[0].token).body;
    // Client 49 has the best score in its last round: 4900 + 11 = 4911.
    EXPECT_EQ(rank.GetArray("topRank").At(0).GetInt("endressScore"), (Clients - 1) * 100 + Rounds - 1);
    EXPECT_EQ(rank.GetArray("myRank").At(10).GetInt("rank"), Clients) << "the last of fifty records";

    SqlConnection db(test.folder() / "game.db");
    SqlStatement& check = db.Prepare("PRAGMA integrity_check");
    ASSERT_TRUE(check.Next());
    EXPECT_EQ(check.Text(0), "ok");
    // The dash keeps pairs such as 1-23 and 12-3 apart. Two pushes given the same row number would
    // make the distinct count smaller than the full one, which should be 50 * 15 = 750.
    SqlStatement& units = db.Prepare("SELECT COUNT(*), COUNT(DISTINCT account_id || '-' || item_row) FROM units");
    ASSERT_TRUE(units.Next());
    EXPECT_EQ(units.Long(0), Clients * (3 + Rounds));
    EXPECT_EQ(units.Long(1), units.Long(0));
    SqlStatement& accounts = db.Prepare("SELECT COUNT(*), MAX(account_id) FROM accounts");
    ASSERT_TRUE(accounts.Next());
    EXPECT_EQ(accounts.Long(0), Clients);
    // With fifty accounts, a skipped id would push the maximum above fifty.
    EXPECT_EQ(accounts.Long(1), Clients) << "account ids handed out once each";
}

} // namespace
} // namespace gameserver::test::gameserver_ConcurrencyTest
