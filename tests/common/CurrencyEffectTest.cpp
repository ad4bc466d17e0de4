/*
 * Checks which visual effects a change of balance asks for, by putting a recording view in place
 * of the real one. The view writes each call as a line of text into the fixture's list, so a test
 * can compare kind, amounts and order at once. The constructor sets the view and the user info
 * before registering the texts, since registering already shows values.
 */
#include "PlayerStateFixture.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace common_CurrencyEffectTest {

namespace {

// Records every effect the player state asks for.
struct RecordingView : PlayerStateView {
    // Borrowed from the fixture, so the list must live as long as the view is called.
    std::vector<std::string>* log;
    explicit RecordingView(std::vector<std::string>* entries) : log(entries) {}
    void TextEffect(engine::Text& text, std::int64_t from, std::int64_t to, float delay) override {
        // The delay is cut to whole seconds, which gives the 1 at the end of the expected lines.
        log->push_back("count " + text.gameObject()->name + " " + std::to_string(from) + ">" + std::to_string(to) +
                       " " + std::to_string(static_cast<int>(delay)));
    }
    void GoodsEffect(int kind, int value, engine::Vector3) override {
        log->push_back("fly " + std::to_string(kind) + " value " + std::to_string(value));
    }
    // Takes a number of icons where GoodsEffect takes an amount, hence the different word in the
    // log.
    void SetGoodsEffect(int kind, int size, engine::Vector3) override {
        log->push_back("fly " + std::to_string(kind) + " icons " + std::to_string(size));
    }
};

class CurrencyEffectTest : public PlayerStateFixture {
protected:
    CurrencyEffectTest() {
        UserData::SetView(std::make_unique<RecordingView>(&effects));
        std::vector<std::pair<std::string, engine::Text*>> texts;
        for (const char* name : {"Gold", "Jem", "Energy", "Level", "ID2"})
            texts.emplace_back(name, engine::GameObject::Create(name)->AddComponent<engine::Text>());
        data().userInfo.SetUserInfo("Mira", 7, 0);
        data().SetText(texts);
    }
    std::string Shown(const std::string& name) { return data().uiTexts.at(name)->text; }

    std::vector<std::string> effects;
    // Away from the origin on purpose: a zero position makes the energy count up without flying.
    const engine::Vector3 coin{1.0f, 2.0f, 0.0f};
};

TEST_F(CurrencyEffectTest, RegisteringShowsTheValues) {
    EXPECT_EQ(Shown("Gold"), "0");
    EXPECT_EQ(Shown("Level"), "7");
    EXPECT_EQ(Shown("ID2"), "Mira");
    engine::Text* other = engine::GameObject::Create("Other")->AddComponent<engine::Text>();
    data().SetText({{"Gold", other}});
    EXPECT_NE(data().uiTexts.at("Gold").get(), other) << "a live registered text keeps its place";
    engine::Destroy(data().uiTexts.at("Level")->gameObject());
    // Destroy does not take hold at once; after this step the registered text counts as gone and
    // can be replaced.
    world.Step(1);
    data().SetText({{"Level", other}});
    EXPECT_EQ(data().uiTexts.at("Level").get(), other) << "a destroyed one is replaced";
    EXPECT_EQ(other->text, "7");
}

TEST_F(CurrencyEffectTest, TheLobbyCountsAndFliesIcons) {
    GameStatic::currentSceneName = "MainScene";
    data().AddGold(250, coin, true);
    // A loss counts down but flies nothing, even with the flag set. The next call shows the same
    // for a gain with the flag off.
    data().AddGold(-50, coin, true);
    data().AddGold(10, coin, false);
    // 30 gems fly as 10 icons and 4 gems as 4, so the icon count does not simply follow the
    // amount.
    data().AddJem(30, coin, true);
    data().AddJem(4, coin, true);
    data().AddEnergy(3, coin);
    data().AddEnergy(2, engine::Vector3());
    EXPECT_EQ(effects, (std::vector<std::string>{
                           "count Gold 0>250 1", "fly 0 value 250", "count Gold 250>200 1", "count Gold 200>210 1",
                           "count Jem 0>30 1", "fly 1 icons 10", "count Jem 30>34 1", "fly 1 icons 4",
                           "count Energy 0>3 1", "fly 2 value 3", "count Energy 3>5 1"}));
}

TEST_F(CurrencyEffectTest, OutsideTheLobbyOnlyTheBalanceChanges) {
    // The scene name is what switches the effects off; the amounts are still added.
    GameStatic::currentSceneName = "InGameScene";
    data().AddGold(100, coin, true);
    data().AddJem(5, coin, true);
    EXPECT_EQ(data().goodsinfo.gold, 100);
    EXPECT_EQ(data().goodsinfo.vel, 5);
    EXPECT_TRUE(effects.empty());
    EXPECT_TRUE(Sent().empty()) << "the caller pushes the balances";
}

} // namespace

} // namespace common_CurrencyEffectTest
