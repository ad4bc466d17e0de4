/*
 * Fills a tab's reward slots from the package table at start-up, and on each opening asks the
 * server for the bought flags before the tab is shown. A take grants what the slots hold, marks
 * the packages in this tab's flags and in the account's, disables the buttons, sends the flags and
 * shows the rewards. Counts, button positions and text boxes all come from the row of Tabs that
 * the tab index selects, so the index must be set before StartUp runs.
 */
#include "popups/package/PackageTabPopup.h"

#include "common/DataManager.h"
#include "common/UserData.h"
#include "engine/core/Debug.h"
#include "engine/core/TextFormat.h"
#include "popups/shop/RewardPopup.h"
#include "popups/shop/RewardSlot.h"
#include "ui/ScreenElements.h"

#include <algorithm>

namespace {

using E = ScreenElements;

// Where the rewards of a taken package fly from.
constexpr engine::Vector3 RewardStart{0.0f, 1.0f, 0.0f};

} // namespace

// An index outside the table falls back to the nearest row: -1 gives the beginner row and 7 the
// weekly one.
const PackageTabPopup::Tab& PackageTabPopup::Row() const {
    return Tabs[static_cast<std::size_t>(std::clamp(tab, 0, static_cast<int>(Tabs.size()) - 1))];
}

void PackageTabPopup::StartUp() {
    SimpleUI::StartUp();
    // Without a table or a matching package type the list stays empty; SetPackage then logs the
    // mismatch, hides the slots and disables the buy buttons.
    packageInfos.clear();
    if (const auto& table = DataManager::Instance().packageInfos)
        if (const auto packages = table->find(Row().packageType); packages != table->end())
            packageInfos = packages->second;
    // The server numbers the kinds differently from the table: the daily packages are type 3 there
    // and kind 1 here.
    pakageType = Row().pkind;
    SetPackage();
}

void PackageTabPopup::SetLanguage() {
    SimpleUI::SetLanguage();
    const GlobalData& words = GlobalData::Instance();
    const Tab& row = Row();
    for (const Text& text : row.texts)
        E::SetText(*this, text.textBox, words.GetWord(GlobalData::WORDNAME::WordUI, text.key));
    // On the daily tab the labels start at box 2, so its six buttons use boxes 2 to 7.
    for (int package = 0; package < row.packages; ++package)
        E::SetText(*this, row.firstBuyLabel + package, words.GetWord(GlobalData::WORDNAME::WordUI, BuyWord));
}

// Package p's rewards go to the slots from p x (rewards per package) on. The slots are the scene's,
// so a table with more packages or rewards than the tab has slots for, or with fewer, is logged and
// shown as far as it fits; a package the table lacks cannot be taken.
void PackageTabPopup::SetPackage() {
    const Tab& row = Row();
    const int perPackage = row.rewardsPerPackage;
    allSize = 0;
    if (static_cast<int>(packageInfos.size()) != row.packages)
        engine::Debug::LogError(engine::Format(
            "PackageTabPopup: the table Package has {0} packages of PackageType {1}; the tab {2} shows {3}",
            static_cast<int>(packageInfos.size()), row.packageType, row.name, row.packages));
    for (int package = 0; package < row.packages; ++package) {
        const PackageInfo* info = package < static_cast<int>(packageInfos.size())
                                      ? packageInfos[static_cast<std::size_t>(package)].get()
                                      : nullptr;
        // A package the table lacks counts as one with no rewards, which lets the loop below clear
        // its slots like the others.
        const int rewards = info ? static_cast<int>(info->rewardInfos.size()) : 0;
        if (info && rewards != perPackage)
            engine::Debug::LogError(engine::Format(
                "PackageTabPopup: the table Package gives package {0} of PackageType {1} {2} rewards; the tab {3} "
                "shows {4}",
                info->packageIndex, row.packageType, rewards, row.name, perPackage));
        for (int reward = 0; reward < perPackage; ++reward) {
            // On the daily tab, with three rewards per package, reward 1 of package 2 is slot 2 x
            // 3 + 1 = 7.
            const std::size_t at = static_cast<std::size_t>(package * perPackage + reward);
            RewardSlot* slot = at < itemSlots.size() ? itemSlots[at].get() : nullptr;
            if (!slot) continue;
            const RewardInfo* shown =
                reward < rewards ? info->rewardInfos[static_cast<std::size_t>(reward)].get() : nullptr;
            // Grant reads the slot's rewardInfo, so it is emptied first: a slot left without a
            // reward must not grant one.
            slot->rewardInfo.reset();
            slot->gameObject()->SetActive(shown != nullptr);
            if (!shown) continue;
            slot->SetReward(*shown);
            ++allSize;
        }
        if (rewards == 0) DisableButton(package);
    }
}

void PackageTabPopup::SetOpenPopUp() {
    opening = true;
    // The reply may come after this object is gone, so the callback holds a reference that it
    // tests before use.
    const engine::Ref<PackageTabPopup> self(this);
    UserData::Request(NetWorkURLType::Get_PakageStates, HTTPMethods::GET, {pakageType}, [self] {
        if (self) self->OpenWithStates();
    });
}

void PackageTabPopup::SetClosePopUp(int state) {
    opening = false;
    SimpleUI::SetClosePopUp(state);
}

// The reply has written the account's flags; a tab closed meanwhile stays closed.
void PackageTabPopup::OpenWithStates() {
    // After two openings in a row the first reply shows the tab and clears the mark, and the
    // second one stops here.
    if (!opening) return;
    opening = false;
    SimpleUI::SetOpenPopUp();
    const Tab& row = Row();
    pakageStates = UserData::Instance().userInfo.pakageStates;
    bool allBought = true;
    for (int package = 0; package < row.packages; ++package) {
        const bool bought = pakageStates[static_cast<std::size_t>(package)];
        if (bought) DisableButton(package);
        allBought = allBought && bought;
    }
    // The button that takes everything comes right after the buy buttons: index 3 on the beginner
    // tab. It is disabled only when each single package is bought.
    if (row.allButton && allBought) DisableButton(row.packages);
}

void PackageTabPopup::ButtonFuntion(const std::string& btnname, const std::string& tagname) {
    SimpleUI::ButtonFuntion(btnname, tagname);
    const Tab& row = Row();
    if (row.allButton && btnname == "AllBtn") {
        TakeAll();
        return;
    }
    for (int package = 0; package < row.packages; ++package)
        if (btnname == engine::Format("BuyBtn{0}", package)) TakePackage(package);
}

void PackageTabPopup::TakePackage(int package) {
    engine::Debug::Log("Cash Buy");
    const int perPackage = Row().rewardsPerPackage;
    // For package 2 of the daily tab this grants slots 6 to 8. The grant and the record do not
    // depend on the popup below; without one only the showing is left out.
    Grant(package * perPackage, perPackage);
    BuyPakage(package);
    if (RewardPopup* popup = RewardPopup::Instanse()) popup->SetRewardsOpen(Slots(package * perPackage, perPackage));
}

// Every reward of the tab, packages taken before included.
void PackageTabPopup::TakeAll() {
    engine::Debug::Log("Cash Buy");
    const Tab& row = Row();
    const int slots = row.packages * row.rewardsPerPackage;
    Grant(0, slots);
    // The flags are set here rather than through BuyPakage, which would send them once per
    // package; one request after the loop carries them all.
    for (int package = 0; package < row.packages; ++package) {
        pakageStates[static_cast<std::size_t>(package)] = true;
        UserData::Instance().userInfo.SetPakageState(package, true);
        DisableButton(package);
    }
    DisableButton(row.packages);
    PostStates();
    if (RewardPopup* popup = RewardPopup::Instanse()) popup->SetRewardsOpen(Slots(0, slots));
}

void PackageTabPopup::BuyPakage(int pakageStatesIndex) {
    // An index outside the six flags changes nothing and sends nothing.
    if (pakageStatesIndex < 0 || pakageStatesIndex >= Flags) return;
    pakageStates[static_cast<std::size_t>(pakageStatesIndex)] = true;
    UserData::Instance().userInfo.SetPakageState(pakageStatesIndex, true);
    DisableButton(pakageStatesIndex);
    PostStates();
}

void PackageTabPopup::PostStates() const {
    // The whole set of six flags goes out, not just the changed one. The beginner tab uses the
    // first three; the others go back as they were last read.
    UserData::Request(NetWorkURLType::POST_PakageStates, HTTPMethods::POST,
                      {pakageType, std::vector<bool>(pakageStates.begin(), pakageStates.end())});
}

void PackageTabPopup::Grant(int first, int count) {
    UserData& data = UserData::Instance();
    // Slots without a reward are passed over, so a package the table fills only partly grants just
    // what it shows.
    for (RewardSlot* slot : Slots(first, count))
        if (slot->rewardInfo) data.GetReward(*slot->rewardInfo, RewardStart, false, true);
}

std::vector<RewardSlot*> PackageTabPopup::Slots(int first, int count) const {
    std::vector<RewardSlot*> slots;
    // The range is cut to the slots that exist, not shifted: first -1 with count 3 gives slots 0
    // and 1. Empty references are left out too, so the result can be shorter than count and a
    // position in it need not match a slot number.
    for (int at = std::max(first, 0); at < first + count && at < static_cast<int>(itemSlots.size()); ++at)
        if (RewardSlot* slot = itemSlots[static_cast<std::size_t>(at)].get()) slots.push_back(slot);
    return slots;
}

void PackageTabPopup::DisableButton(int index) const {
    engine::Button* button = E::Button(*this, index);
    if (!button) return;
    button->SetInteractable(false);
    // The grey look is optional: a button without an image of its own is still disabled.
    if (auto* face = button->GetComponent<engine::Image>()) face->material = grayscale;
}
