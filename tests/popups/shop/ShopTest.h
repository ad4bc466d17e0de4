#pragma once

#include "../../ui/LobbyTest.h"

#include "common/BaseSave.h"
#include "common/DataManager.h"
#include "common/SpriteZip.h"
#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/core/Random.h"
#include "engine/core/ScriptedClock.h"
#include "engine/core/ScriptedRandomSource.h"
#include "engine/core/TimeSpan.h"
#include "popups/shop/RewardPopup.h"
#include "popups/shop/RewardSlot.h"
#include "popups/shop/ShopPopup.h"
#include "scenes/CommonUITemplate.h"
#include "scenes/ShopScreens.h"
#include "scenes/UiKit.h"
#include "support/UiDriver.h"
#include "ui/CommonUI.h"
#include "ui/UIEffectManager.h"

#include <memory>
#include <string>
#include <vector>

namespace shop::test {

// The lobby "MainScene" as the game builds it (see LobbyTest), on a wall clock the test sets: local
// time nine hours ahead of UTC, starting on 2026-03-15 local. A second scene "ShopScene" holds the
// shop alone with the shared notice, for the tests that count the shop's own random draws.
class ShopTest : public ui::test::LobbyTest {
protected:
    static constexpr const char* ShopScene = "ShopScene";

    ShopTest() : clock(std::make_shared<engine::ScriptedClock>(LocalDay(2026, 3, 15))) {
        engine::Clock::SetLocalOffset(engine::TimeSpan::FromHours(9));
        engine::Clock::SetSource(clock);
        engine::SceneManager::RegisterScene(ShopScene, [](engine::Scene&) {
            engine::GameObject* canvas = UiKit::Canvas("ShopCanvas", 0);
            BuildShopPopup(canvas->transform());
            BuildCommonUI(canvas->transform());
        });
    }
    ~ShopTest() override {
        engine::Random::ResetSource();
        engine::Clock::ResetSource();
        engine::Clock::ResetLocalOffset();
    }

    // 20:00 UTC of the day before: a local day that differs from the UTC day.
    static engine::DateTime LocalDay(int year, int month, int day) {
        return engine::DateTime(year, month, day, 0, 0, 0, engine::DateTimeKind::Utc).AddHours(-4);
    }

    // Starts the shop's scene afresh, as the app starts again: a new player state (the device saves
    // stay), and the given random draws as the only ones allowed.
    void StartShopScene(std::vector<double> draws) {
        UserData::Instance().Clear();
        random = new engine::ScriptedRandomSource(std::move(draws));
        engine::Random::SetSource(std::unique_ptr<engine::IRandomSource>(random));
        GameStatic::currentSceneName = ShopScene;
        engine::SceneManager::LoadScene(ShopScene);
        world.Step(2);
    }

    static ShopPopup& shop() { return Named<ShopPopup>("ShopPopup"); }
    static RewardPopup& rewardPopup() { return *RewardPopup::Instanse(); }
    static RewardSlot& Offer(int offer) { return *shop().dailySlots.at(static_cast<std::size_t>(offer)); }
    static std::string PriceText(int offer) { return TextOf(shop(), ShopPopup::FirstPriceText + offer)->text; }
    static bool OfferOnSale(int offer) {
        return shop().btns.at(static_cast<std::size_t>(ShopPopup::FirstDailyButton + offer))->interactable();
    }
    static bool Badge(int index) { return shop().noticeObject.at(static_cast<std::size_t>(index))->activeSelf(); }
    // Candidate `candidate` of daily shop row `offer`.
    static const RewardInfo& Candidate(int offer, int candidate) {
        return *DataManager::Instance().dailyShopInfos->at(static_cast<std::size_t>(offer))->rewardInfos.at(
            static_cast<std::size_t>(candidate));
    }
    static int CandidatePrice(int offer, int candidate) {
        return DataManager::Instance().dailyShopInfos->at(static_cast<std::size_t>(offer))->rewardPrice.at(
            static_cast<std::size_t>(candidate));
    }
    static std::string Word(GlobalData::WORDNAME table, const std::string& key) {
        return GlobalData::Instance().GetWord(table, key);
    }
    // Presses a button of the shop the way a finger does: the press, then its dispatch a frame later.
    void Press(const std::string& name) {
        engine::Button* button = shop().GetButton(name);
        ASSERT_NE(button, nullptr) << name;
        shop().ButtonClicked(button->gameObject());
        world.Step();
    }
    // Every request queued since the last call, answered.
    std::vector<NetWorkServeDatas> Queued() {
        net.ReplyAll();
        std::vector<NetWorkServeDatas> queued(net.sent.begin() + static_cast<std::ptrdiff_t>(seen), net.sent.end());
        seen = net.sent.size();
        return queued;
    }

    std::shared_ptr<engine::ScriptedClock> clock;
    // The scripted random source installed by StartShopScene (owned by the engine).
    engine::ScriptedRandomSource* random = nullptr;
    std::size_t seen = 0;
};

} // namespace shop::test
