#pragma once

#include "../../ui/LobbyTest.h"

#include "common/DataManager.h"
#include "network/NetWorkBodyBuilder.h"
#include "network/NetWorkEndpoints.h"
#include "popups/pass/BattlePassPopupMgr.h"
#include "popups/pass/BattlePassSlot.h"
#include "popups/pass/PassTracks.h"
#include "popups/shop/RewardPopup.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace pass::test {

// The lobby "MainScene" as the game builds it (see LobbyTest), with helpers for the pass tables,
// the battle-pass tracks and the requests the passes queue.
class PassTest : public ui::test::LobbyTest {
protected:
    // A tier table of the given requirements; tier i gives, on track t, tickets of kind t counted
    // 10 i + t + 1, so a granted reward tells its tier and track.
    static PassTracks::Tiers Tiers(const std::vector<int>& requirements) {
        PassTracks::Tiers tiers;
        for (std::size_t i = 0; i < requirements.size(); ++i) {
            auto tier = std::make_shared<BattlePassInfo>();
            tier->reachScore = requirements[i];
            for (int t = 0; t < 3; ++t)
                tier->rewardInfo[static_cast<std::size_t>(t)] =
                    std::make_shared<RewardInfo>(RewardType::Tiket, t, static_cast<int>(10 * i) + t + 1);
            tiers.push_back(std::move(tier));
        }
        return tiers;
    }
    // The tier and track a reward of Tiers() came from.
    static std::pair<int, int> TierAndTrack(const RewardInfo& reward) {
        return {(reward.rewardCount - 1) / 10, (reward.rewardCount - 1) % 10};
    }

    static PassInfo& Track(PassType type) { return data().passList[type]; }
    // Sets the score of the three battle-pass tracks, as the quests and the unlock add to all three.
    static void SetBattleScore(int score) {
        for (PassType type : {PassType::Battle0, PassType::Battle1, PassType::Battle2})
            Track(type).currentPassScore = score;
    }
    static void SetBattleCounts(int free, int paid1, int paid2) {
        Track(PassType::Battle0).currentRewardCount = free;
        Track(PassType::Battle1).currentRewardCount = paid1;
        Track(PassType::Battle2).currentRewardCount = paid2;
    }

    static BattlePassPopupMgr& battlePass() { return Named<BattlePassPopupMgr>("BattlePassPopupMgr"); }
    static BattlePassSlot& Row(int tier) {
        return *battlePass().scrollslots.at(static_cast<std::size_t>(tier))->GetComponent<BattlePassSlot>();
    }
    static bool Shown(const SimpleUI& screen, int object) {
        return screen.uiObjs.at(static_cast<std::size_t>(object))->gameObject()->activeSelf();
    }
    static bool ButtonShown(const SimpleUI& screen, int button) {
        return screen.btns.at(static_cast<std::size_t>(button))->gameObject()->activeSelf();
    }
    static std::string Text(const SimpleUI& screen, int index) { return TextOf(screen, index)->text; }
    static std::string Word(GlobalData::WORDNAME table, const std::string& key) {
        return GlobalData::Instance().GetWord(table, key);
    }

    // Presses a button of a screen the way a finger does: the press, then its dispatch a frame later.
    void Press(SimpleUI& screen, const std::string& name) {
        engine::Button* button = screen.GetButton(name);
        ASSERT_NE(button, nullptr) << name;
        screen.ButtonClicked(button->gameObject());
        world.Step();
    }
    // Every request queued since the last call, answered.
    std::vector<NetWorkServeDatas> Queued() {
        net.ReplyAll();
        std::vector<NetWorkServeDatas> queued(net.sent.begin() + static_cast<std::ptrdiff_t>(seen), net.sent.end());
        seen = net.sent.size();
        return queued;
    }
    static std::vector<NetWorkURLType> Endpoints(const std::vector<NetWorkServeDatas>& requests) {
        std::vector<NetWorkURLType> types;
        for (const NetWorkServeDatas& request : requests)
            types.push_back(request.netWorkURLType);
        return types;
    }
    // A request's body as the server receives it, its keys in the order sent.
    static nlohmann::ordered_json Body(const NetWorkServeDatas& request) {
        return nlohmann::ordered_json::parse(
            NetWorkBodyBuilder::Build(request.netWorkURLType, request.requestValue).json);
    }
    static const NetWorkServeDatas* Find(const std::vector<NetWorkServeDatas>& requests, NetWorkURLType type) {
        for (const NetWorkServeDatas& request : requests)
            if (request.netWorkURLType == type) return &request;
        return nullptr;
    }

    std::size_t seen = 0;
};

} // namespace pass::test
