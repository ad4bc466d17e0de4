/*
 * Runs the network test scene against a scripted server and checks which login it chooses, by
 * whether a token is stored, and that the experience request follows.
 */
#include "GameWorld.h"
#include "ScriptedServer.h"

#include "engine/io/SecureStore.h"

namespace network::test::network_TextSceneTest {
namespace {

using T = NetWorkURLType;

class TextSceneTest : public ::testing::Test {
protected:
    TextSceneTest() {
        server.replies[T::POST_GuestLogin].apply = [](const NetWorkServeDatas&) {
            UserData::Instance().token = "new-guest-token";
            engine::SecureStore::Set("Token", "new-guest-token");
        };
    }
    std::vector<T> RunScene() {
        game.Load("NetWorkTestScene");
        // A request is recorded when sent, before its answer, so the count alone would stop with
        // the second still unanswered.
        game.StepUntil(
            [&] { return server.requests.size() == 2 && NetWorkManager::Instance().currentLoadCountIsZero(); }, 300);
        return server.Endpoints();
    }

    // Declared before the game, whose frame step uses it, so it is built first and destroyed last.
    ScriptedServer server;
    GameWorld game{[this](float seconds) { server.Tick(seconds); }};
};

TEST_F(TextSceneTest, WithoutAStoredTokenANewGuestGetsTheExperienceGain) {
    EXPECT_EQ(RunScene(), (std::vector<T>{T::POST_GuestLogin, T::POST_UserLevelAndExpProcess}));
    EXPECT_EQ(server.requests[1].requestValue, (std::vector<RequestValue>{100}));
    EXPECT_EQ(engine::SecureStore::Get("Token"), "new-guest-token") << "the guest login stores its token";
}

TEST_F(TextSceneTest, AStoredTokenLogsInWithIt) {
    // Must precede RunScene, because loading the scene starts the login.
    engine::SecureStore::Set("Token", "kept-token-1234");
    EXPECT_EQ(RunScene(), (std::vector<T>{T::POST_TokenLogin, T::POST_UserLevelAndExpProcess}));
    EXPECT_EQ(server.requests[0].requestValue, (std::vector<RequestValue>{std::string("kept-token-1234")}));
    // The token login has no scripted reply, so this value comes from the client.
    EXPECT_EQ(UserData::Instance().token, "kept-token-1234");
}

} // namespace
} // namespace network::test::network_TextSceneTest
