// Requests the server turns down over raw HTTP: each answers {"statusCode": 403} (the client fails
// it at once) and changes nothing.
#include "TestServer.h"

#include <gtest/gtest.h>

namespace gameserver::test::gameserver_RefusalTest {
namespace {

struct Case {
    const char* what;
    const char* method;
    const char* path;
    std::optional<std::string> body;
    // The token to send: the account's own, a wrong one, or none.
    enum class Token { Own, Wrong, None } token;
};

TEST(RefusalTest, RefusedRequestsAnswer403AndChangeNothing) {
    TestServer test;
    const std::string token = test.Guest();
    const std::string before = test.Call(NetWorkURLType::Get_Moneys, {}, token).text;

    using enum Case::Token;
    const std::string large(70 * 1024, ' ');
    const std::vector<Case> cases = {
        {"unknown path", "POST", "/user/setMoneyEverywhere", R"({"gold": 1, "vel": 1})", Own},
        {"path outside the table", "GET", "/../game.db", std::nullopt, Own},
        {"wrong token", "POST", "/user/setMoney", R"({"gold": 99999, "vel": 1})", Wrong},
        {"no token", "POST", "/user/setMoney", R"({"gold": 99999, "vel": 1})", None},
        {"overspent gold", "POST", "/user/setMoney", R"({"gold": -1, "vel": 500})", Own},
        {"gems past the range", "POST", "/user/setMoney", R"({"gold": 1, "vel": 1000000001})", Own},
        {"not JSON", "POST", "/user/setMoney", "gold=1&vel=1", Own},
        {"not an object", "POST", "/user/setMoney", "[1, 2]", Own},
        {"a key missing", "POST", "/user/setMoney", R"({"gold": 5})", Own},
        {"a string for an int", "POST", "/user/setMoney", R"({"gold": "5", "vel": 1})", Own},
        {"a fraction for an int", "POST", "/user/setMoney", R"({"gold": 5.5, "vel": 1})", Own},
        {"an int past 32 bits", "POST", "/user/setMoney", R"({"gold": 4294967296, "vel": 1})", Own},
        {"no body", "POST", "/user/setMoney", std::nullopt, Own},
        {"a method not served", "PUT", "/user/setMoney", R"({"gold": 7, "vel": 7})", Own},
        {"a body too large", "POST", "/user/setMoney", R"({"gold": 7, "vel": 7})" + large, Own},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<std::string> sent;
        if (c.token == Own) sent = token;
        if (c.token == Wrong) sent = std::string(64, 'a');
        const TestServer::Reply reply = test.Raw(c.method, c.path, c.body, sent);
        EXPECT_EQ(reply.statusCode, 403) << reply.text;
        EXPECT_FALSE(reply.body.IsObject()) << "a refusal carries no body";
    }
    EXPECT_EQ(test.Call(NetWorkURLType::Get_Moneys, {}, token).text, before);
}

TEST(RefusalTest, AClaimMadeTwiceIsRefusedTheSecondTime) {
    TestServer test;
    const std::string token = test.Guest();
    const TestServer::Reply mail = test.Call(NetWorkURLType::Get_Mail, {}, token);
    const int letter = mail.body.GetArray("mailList").At(0).GetInt("mailId");
    EXPECT_TRUE(test.Call(NetWorkURLType::POST_Mail, {letter}, token).Ok());
    EXPECT_EQ(test.Call(NetWorkURLType::POST_Mail, {letter}, token).statusCode, 403);

    test.clock().Advance(engine::TimeSpan(1, 0, 0));
    EXPECT_TRUE(test.Call(NetWorkURLType::POST_OfflineReward, {}, token).Ok());
    EXPECT_EQ(test.Call(NetWorkURLType::POST_OfflineReward, {}, token).statusCode, 403);
}

TEST(RefusalTest, ARefusalInsideABodyUndoesTheChangesMadeBeforeIt) {
    TestServer test;
    const std::string token = test.Guest();
    const int season = test.Call(NetWorkURLType::Get_EventData, {}, token).body.GetInt("seasonN");
    // The free track's claim comes first in the body and is stored before the paid track's claim
    // is found unbought; the refusal takes the free claim back too.
    const TestServer::Reply refused =
        test.Call(NetWorkURLType::POST_UseBattlePassInfo, {season, 50, 50, 2, 0, 50, 2}, token);
    EXPECT_EQ(refused.statusCode, 403);
    const TestServer::Reply info = test.Call(NetWorkURLType::POST_BattlePassInfo, {season}, token);
    EXPECT_EQ(info.body.GetInt("rewardCountFree"), 0);
    EXPECT_EQ(info.body.GetInt("battlePassExpFree"), 0);
}

TEST(RefusalTest, ATakenNicknameAnswersTheSameNameStatus) {
    TestServer test;
    const std::string first = test.Guest();
    const std::string second = test.Guest();
    EXPECT_EQ(test.Call(NetWorkURLType::POST_SetNickName, {std::string("Vesta")}, first).statusCode, 200);
    EXPECT_EQ(test.Call(NetWorkURLType::POST_SetNickName, {std::string("Vesta")}, first).statusCode, 200)
        << "an account may send its own name again";
    EXPECT_EQ(test.Call(NetWorkURLType::POST_SetNickName, {std::string("Vesta")}, second).statusCode, 401);
    for (const std::string& name : {std::string(""), std::string("   "), std::string("a\nb"), std::string(21, 'x')})
        EXPECT_EQ(test.Call(NetWorkURLType::POST_SetNickName, {name}, second).statusCode, 403);
    EXPECT_EQ(test.Raw("POST", "/user/setNickName", "{\"nickName\": \"\xff\xfe\"}", second).statusCode, 403)
        << "text that is not UTF-8";
    EXPECT_EQ(test.Call(NetWorkURLType::POST_SetNickName, {std::string("별빛기사단")}, second).statusCode, 200);
}

} // namespace
} // namespace gameserver::test::gameserver_RefusalTest
