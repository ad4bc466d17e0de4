// Guest, token and federation logins, the login-kind change, and what a new account holds.
#include "TestServer.h"

#include "common/GameDefine.h"
#include "engine/core/Debug.h"
#include "gameserver/StartingBalances.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace gameserver::test::gameserver_LoginTest {
namespace {

using T = NetWorkURLType;

// Every balance is read back through the endpoints with the token of the login and compared with
// NewAccount, so a changed starting value needs no change here. The dates, the unit kinds and
// their empty slots are written out and have to be kept in step by hand.
TEST(LoginTest, ANewGuestHoldsTheStartingBalances) {
    TestServer test;
    const TestServer::Reply login = test.Call(T::POST_GuestLogin);
    ASSERT_TRUE(login.Ok());
    const std::string token = *login.body.GetString("token");
    EXPECT_EQ(token.size(), 64u);
    const engine::Json info = login.body.GetObject("loginInfo");
    EXPECT_EQ(*info.GetString("loginType"), "guest");
    EXPECT_EQ(*info.GetString("lastLoginDate"), "2025-03-10 09:00:00");

    const StartingBalances& start = NewAccount;
    const TestServer::Reply user = test.Call(T::Get_UserInformationInquiry, {}, token);
    EXPECT_EQ(user.body.GetInt("level"), start.userLevel);
    EXPECT_EQ(user.body.GetInt("exp"), 0);
    EXPECT_FALSE(user.body.Has("nickName")) << "no name until the player picks one";
    const TestServer::Reply energy = test.Call(T::Get_Energy, {}, token);
    // The expected energy is derived from the starting level, so current and maximum must both
    // equal MaxEnergy of that level.
    EXPECT_EQ(energy.body.GetInt("nowEnergy"), GameDefine::MaxEnergy(start.userLevel)) << "full energy";
    EXPECT_EQ(energy.body.GetInt("maxEnergy"), GameDefine::MaxEnergy(start.userLevel));
    EXPECT_EQ(*energy.body.GetString("usageTime"), "2025-03-10 09:00:00");
    const TestServer::Reply money = test.Call(T::Get_Moneys, {}, token);
    EXPECT_EQ(money.body.GetInt("gold"), start.gold);
    EXPECT_EQ(money.body.GetInt("vel"), start.vel);
    const TestServer::Reply scrolls = test.Call(T::Get_ExpAndTickets, {}, token);
    EXPECT_EQ(scrolls.body.GetInt("nScroll"), start.normalScrolls);
    EXPECT_EQ(scrolls.body.GetInt("hScroll"), start.heroScrolls);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(scrolls.body.GetInt("gTicket" + std::to_string(i)), start.tickets[static_cast<std::size_t>(i)]);

    const TestServer::Reply units = test.Call(T::Get_NormalCharacts, {}, token);
    // All fifteen kinds must answer: 0 to 2 with one unit, 3 to 14 with an empty list. The size is
    // asserted first because At(0) is read next, and the empty kinds leave the loop before it.
    for (int kind = 0; kind < 15; ++kind) {
        const engine::Json list = units.body.GetArray(std::to_string(kind));
        ASSERT_EQ(list.Size(), kind <= 2 ? 1u : 0u) << "normal units 0 to 2, one each";
        if (kind > 2) continue;
        EXPECT_EQ(list.At(0).GetInt("lv"), 1);
        EXPECT_EQ(list.At(0).GetInt("rank"), 0);
        // Ten slots, slot0 to slot9, and -1 marks one with nothing in it.
        for (int slot = 0; slot < 10; ++slot)
            EXPECT_EQ(list.At(0).GetInt("slot" + std::to_string(slot)), -1);
    }
    EXPECT_EQ(test.Call(T::Get_MainStageInfo, {}, token).body.GetInt("nowStage"), 0) << "a new player";
    EXPECT_EQ(test.Call(T::Get_Mail, {}, token).body.GetArray("mailList").Size(), start.letters.size());
}

TEST(LoginTest, TheStoredTokenLogsInToTheSameAccountAndAnUnknownOneDoesNot) {
    TestServer test;
    const TestServer::Reply guest = test.Call(T::POST_GuestLogin);
    const std::string token = *guest.body.GetString("token");
    const std::string user = *guest.body.GetObject("loginInfo").GetString("userID");

    // Moves the server's clock from 09:00 to 11:00, so that the two logins carry different times
    // and the dates below can tell them apart.
    test.clock().Advance(engine::TimeSpan(2, 0, 0));
    const TestServer::Reply again = test.Call(T::POST_TokenLogin, {token});
    ASSERT_TRUE(again.Ok());
    EXPECT_EQ(*again.body.GetString("token"), token) << "the client keeps the token it has";
    EXPECT_EQ(*again.body.GetObject("loginInfo").GetString("userID"), user);
    EXPECT_EQ(*again.body.GetObject("loginInfo").GetString("lastLoginDate"), "2025-03-10 09:00:00")
        << "the login before this one";
    // The third login reports the time of the second, 11:00. The second had reported 09:00, so
    // each reply carries the stored date before the login overwrites it.
    EXPECT_EQ(*test.Call(T::POST_TokenLogin, {token}).body.GetObject("loginInfo").GetString("lastLoginDate"),
              "2025-03-10 11:00:00");

    // As long as a real token, so it is refused for being unknown and not for its length; the
    // empty token is tried separately.
    EXPECT_EQ(test.Call(T::POST_TokenLogin, {std::string(64, '0')}).statusCode, 403);
    EXPECT_EQ(test.Call(T::POST_TokenLogin, {std::string()}).statusCode, 403);
}

TEST(LoginTest, AFederationCredentialLogsInToTheAccountItWasLinkedTo) {
    TestServer test;
    const std::string guest = test.Guest();
    // The guest's token names the account that the credential is tied to. This has to come before
    // the federation login below, since a credential nobody has linked opens a new account.
    const TestServer::Reply linked =
        test.Call(T::POST_ChangeLoginType, {std::string("google"), std::string("id-of-player-1")}, guest);
    ASSERT_TRUE(linked.Ok());
    EXPECT_EQ(*linked.body.GetObject("loginInfo").GetString("loginType"), "google");
    const std::string user = *linked.body.GetObject("loginInfo").GetString("userID");
    EXPECT_TRUE(test.Call(T::Get_Moneys, {}, *linked.body.GetString("token")).Ok()) << "the new token works";
    EXPECT_TRUE(test.Call(T::Get_Moneys, {}, guest).Ok()) << "and the old one still does";

    // No token is sent: the login kind and the credential alone must lead back to the linked user.
    const TestServer::Reply federated =
        test.Call(T::POST_FederationLogin, {std::string("google"), std::string("id-of-player-1")});
    ASSERT_TRUE(federated.Ok());
    EXPECT_EQ(*federated.body.GetObject("loginInfo").GetString("userID"), user);

    const TestServer::Reply stranger =
        test.Call(T::POST_FederationLogin, {std::string("google"), std::string("id-of-player-2")});
    ASSERT_TRUE(stranger.Ok());
    EXPECT_NE(*stranger.body.GetObject("loginInfo").GetString("userID"), user)
        << "an unknown credential is a new account";
    // The stranger is logged in with a valid token, so the refusal comes from the credential,
    // which already belongs to the first account.
    EXPECT_EQ(test.Call(T::POST_ChangeLoginType, {std::string("google"), std::string("id-of-player-1")},
                        *stranger.body.GetString("token"))
                  .statusCode,
              403)
        << "a credential of another account";
    // Each of these calls has one fault: a login kind that is no federation, then a proper kind
    // with an empty credential.
    EXPECT_EQ(test.Call(T::POST_FederationLogin, {std::string("guest"), std::string("x")}).statusCode, 403);
    EXPECT_EQ(test.Call(T::POST_FederationLogin, {std::string("google"), std::string()}).statusCode, 403);
}

TEST(LoginTest, ADeletedAccountsTokenNoLongerWorks) {
    TestServer test;
    const std::string token = test.Guest();
    // The call succeeds with false as well, so its status doesn't tell whether the account is
    // gone; the requests after it do.
    ASSERT_TRUE(test.Call(T::POST_AccountDeletion, {false}, token).Ok());
    EXPECT_TRUE(test.Call(T::Get_Moneys, {}, token).Ok()) << "isDelete false keeps the account";
    ASSERT_TRUE(test.Call(T::POST_AccountDeletion, {true}, token).Ok());
    // The deleted account's token is tried both ways it can be used: as the authorization of a
    // request and as the value of a token login.
    EXPECT_EQ(test.Call(T::Get_Moneys, {}, token).statusCode, 403);
    EXPECT_EQ(test.Call(T::POST_TokenLogin, {token}).statusCode, 403);
}

TEST(LoginTest, TheDatabaseKeepsOnlyHashesOfTokens) {
    TestServer test;
    const std::string token = test.Guest();
    test.Restart();
    for (const auto& entry : std::filesystem::directory_iterator(test.folder())) {
        std::ifstream in(entry.path(), std::ios::binary);
        // The whole file is held with its length, so the search passes over zero bytes. The extra
        // parentheses keep the line from being parsed as a function declaration.
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(bytes.find(token), std::string::npos) << entry.path();
    }
    // The restarted server still recognizes the token, so the search above did not pass merely
    // because the account was never stored.
    EXPECT_TRUE(test.Call(T::POST_TokenLogin, {token}).Ok());
}

// A login body that is not JSON is refused, and the log line that says why names where the body
// broke and how, never what it held: the token and the federation credential stay out of the log.
TEST(LoginTest, ALoginBodyThatIsNotJsonLeavesNoCredentialInTheLog) {
    TestServer test;
    const std::string token = test.Guest();
    const std::string secret = "S3CRET-credential-0123456789";
    struct Case {
        const char* path;
        std::string body;
    };
    // Each body breaks at or around the credential: a string that never closes, a raw line break
    // inside the string, which JSON forbids, and a value without quotes. A parser that quoted the
    // offending text would therefore show it.
    const Case cases[] = {
        {"/game/tokenLogin", R"({"token":")" + secret},
        {"/game/federationLogin", R"({"loginType":"google","token":")" + secret + "\n\"}"},
        {"/game/changeLoginType", R"({"loginType":"google","token":)" + secret + "}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // A new capture for each case, so that the count of one warning below covers this request
        // alone.
        engine::LogCapture log;
        const TestServer::Reply reply = test.Raw("POST", c.path, c.body, token);
        EXPECT_EQ(reply.statusCode, 403);
        EXPECT_EQ(log.Count(engine::LogType::Warning, "refused: the body is not JSON: JSON parse error at byte "), 1);
        // Entries of every level are searched, and only for the credential's first characters, so
        // a shortened quotation of it would be found too.
        for (const engine::LogCapture::Entry& entry : log.Entries())
            EXPECT_EQ(entry.message.find("S3CRET"), std::string::npos) << entry.message;
    }
}

} // namespace
} // namespace gameserver::test::gameserver_LoginTest
