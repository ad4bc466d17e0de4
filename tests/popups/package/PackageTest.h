#pragma once

#include "../shop/ShopTest.h"

#include "popups/package/FirstRewardPopup.h"
#include "popups/package/PackagePopup.h"
#include "popups/package/PackageTabPopup.h"

#include <string>
#include <vector>

namespace package::test {

// The lobby with its package window; each package-state request is answered with `flags`.
class PackageTest : public shop::test::ShopTest {
protected:
    PackageTest() {
        net.replies[NetWorkURLType::Get_PakageStates] = [this] {
            for (int flag = 0; flag < PackageTabPopup::Flags; ++flag)
                data().userInfo.SetPakageState(flag, flags[static_cast<std::size_t>(flag)]);
        };
    }

    // The lobby with what its start asked of the server answered and forgotten.
    void StartLobby() {
        OpenLobby();
        Settle();
        Queued();
    }
    // Opens the window from the top bar's button.
    void OpenFromTopBar() {
        finger.Click("PackageBtn");
        world.Step();
    }

    static PackagePopup& packages() { return Named<PackagePopup>("PackagePopup"); }
    static PackageTabPopup& Tab(int index) {
        return Named<PackageTabPopup>(PackageTabPopup::Tabs.at(static_cast<std::size_t>(index)).name);
    }
    static engine::Toggle& Toggle(int index) { return *packages().toggles.at(static_cast<std::size_t>(index)); }
    static engine::Button& Button(int tab, const std::string& name) {
        engine::Button* button = Tab(tab).GetButton(name);
        EXPECT_NE(button, nullptr) << name;
        return *button;
    }
    // Presses a button of a tab the way a finger does: the press, then its dispatch a frame later.
    void PressOn(int tab, const std::string& name) {
        Tab(tab).ButtonClicked(Button(tab, name).gameObject());
        world.Step();
    }
    // Each package-state request queued since the last look, by its "pkind".
    std::vector<int> FetchedKinds(const std::vector<NetWorkServeDatas>& queued) {
        std::vector<int> kinds;
        for (const NetWorkServeDatas& packet : queued)
            if (packet.netWorkURLType == NetWorkURLType::Get_PakageStates)
                kinds.push_back(std::get<std::int32_t>(packet.requestValue.at(0)));
        return kinds;
    }
    static std::vector<RewardInfo> Announced() {
        std::vector<RewardInfo> announced;
        for (const auto& slot : rewardPopup().Scrollslots())
            if (slot) announced.push_back(*slot->GetComponent<RewardSlot>()->ThisRewardInfo());
        return announced;
    }

    std::array<bool, PackageTabPopup::Flags> flags{};
};

} // namespace package::test
