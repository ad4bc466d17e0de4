#pragma once

#include "ShopTest.h"

#include "engine/render/Animator.h"
#include "network/NetWorkManager.h"
#include "popups/shop/GachaCard.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace shop::test {

// The lobby's shop with the draws' server scripted: each draw request is answered with the next
// reward of `draws` (one normal scroll when none is left, which changes no currency), numbered from
// 0, unless `failing` names it (1 the first draw request) to fail for good. The reveal's states are recorded as they
// start.
class DrawTest : public ShopTest {
protected:
    DrawTest() {
        net.replies[NetWorkURLType::Get_DrawItem] = [this] {
            const RewardInfo item = draws.empty() ? RewardInfo(RewardType::Scroll, 0, 1) : draws.front();
            if (!draws.empty()) draws.pop_front();
            GlobalData::Instance().SetReward(answered++, item.rewardType, item.rewardKind, item.rewardCount);
            waitingAtReply.push_back(NetWorkManager::Instance().currentProgressingNetworkCount());
        };
        net.fails = [this](const NetWorkServeDatas& packet) {
            if (packet.netWorkURLType != NetWorkURLType::Get_DrawItem) return false;
            ++asked;
            return std::find(failing.begin(), failing.end(), asked) != failing.end();
        };
    }

    // The lobby on the shop tab, with what its start asked of the server answered and forgotten.
    void OpenShop() {
        OpenLobby();
        Settle();
        finger.Click("StoreTogle");
        world.Step();
        ASSERT_TRUE(shop().popupActive());
        Queued();
        analytics.sent.clear();
    }

    // Steps frames with the server answering every request as it comes, until `done` holds; false
    // when it does not within `frames`. The states the reveal starts are recorded on the way.
    bool Serve(const std::function<bool()>& done, int frames = 6000) {
        for (int frame = 0; frame < frames; ++frame) {
            RecordState();
            if (done()) return true;
            net.ReplyAll();
            world.Step();
        }
        RecordState();
        return done();
    }
    // Until the draw's result list shows.
    bool UntilList() {
        return Serve([] { return shop().isDirecting; });
    }
    // Until the reveal has started `count` states whose names begin with `prefix`.
    bool UntilStarted(const std::string& prefix, int count) {
        return Serve([&] { return Started(prefix) >= count; });
    }
    int Started(const std::string& prefix) const {
        return static_cast<int>(
            std::count_if(states.begin(), states.end(), [&](const std::string& s) { return s.starts_with(prefix); }));
    }

    static engine::Animator& gacha() { return *shop().gacha; }
    static std::string State() { return gacha().GetCurrentAnimatorStateInfo(0).name; }
    static float StateTime() { return gacha().GetCurrentAnimatorStateInfo(0).normalizedTime; }
    static bool RevealShown() { return gacha().gameObject()->activeInHierarchy(); }
    static std::string CardText(int index) { return TextOf(shop(), index)->text; }
    static const engine::Image& CardImage(int index) { return *shop().images.at(static_cast<std::size_t>(index)); }
    // The picture a card image shows: none while it is switched off.
    static std::shared_ptr<engine::Sprite> Shown(int index) {
        const engine::Image& image = CardImage(index);
        return image.enabled() ? image.sprite : nullptr;
    }
    // The rewards the result list shows, in order.
    static std::vector<RewardInfo> Listed() {
        std::vector<RewardInfo> listed;
        for (const auto& slot : shop().Scrollslots())
            if (slot && slot->activeSelf()) listed.push_back(*slot->GetComponent<RewardSlot>()->ThisRewardInfo());
        return listed;
    }
    std::vector<NetWorkURLType> QueuedEndpoints() {
        std::vector<NetWorkURLType> endpoints;
        for (const NetWorkServeDatas& packet : Queued())
            endpoints.push_back(packet.netWorkURLType);
        return endpoints;
    }
    static int Count(const std::vector<NetWorkURLType>& endpoints, NetWorkURLType type) {
        return static_cast<int>(std::count(endpoints.begin(), endpoints.end(), type));
    }
    static int Achievement(AchieveMentType type) {
        return data().questList.at(QuestType::AchieveMent).at(static_cast<std::size_t>(type)).currentClearValue;
    }

    std::deque<RewardInfo> draws;
    std::vector<int> failing;
    int answered = 0;
    int asked = 0;
    // Packets still queued behind each draw request when it was answered.
    std::vector<int> waitingAtReply;
    // The reveal's states in the order they started.
    std::vector<std::string> states;

private:
    void RecordState() {
        if (!shop().gacha || !RevealShown()) return;
        const std::string state = State();
        if (states.empty() || states.back() != state || StateTime() < lastTime) states.push_back(state);
        lastTime = StateTime();
    }
    float lastTime = 0.0f;
};

} // namespace shop::test
