#pragma once

#include "common/PackageInfo.h"
#include "engine/core/Ref.h"
#include "ui/SimpleUI.h"

#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

class RewardSlot;

// One tab of the package window: the packages of one kind of the package table, each shown as its
// rewards and taken once with its buy button. No price is taken. The server keeps which packages the
// account has bought (the beginner packages for good, the daily ones for the day, the weekly ones
// for the week): the tab asks for them each time it opens and shows itself only after the reply.
// Taking a package grants its rewards at once, records it as bought on the server and shows what
// it gave in the rewards-received popup. The client never enables a buy button again: a new day's
// or week's packages show at the tab's next opening in a newly started lobby.
//
// The three tabs are this one class, each built for its row of Tabs. Scene elements: itemSlots one
// reward slot per reward of every package, package after package; btns 0 to packages - 1 the buy
// buttons "BuyBtn0" onwards, then "AllBtn" on the beginner tab; textBoxes the texts of the row;
// grayscale the look of a button that can no longer be pressed.
class PackageTabPopup : public SimpleUI {
public:
    static constexpr int Flags = 6;

    struct Text {
        int textBox;
        // A key of the word table WordUI.
        const char* key;
    };
    // A tab: the package table's packageType it shows, the package kind the server knows it by,
    // how many packages it shows and how many rewards each has, whether it takes all at once, and
    // its texts (the beginner tab's second is the label of "AllBtn"), then one label per buy button
    // from firstBuyLabel on.
    struct Tab {
        const char* name;
        int packageType;
        int pkind;
        int packages;
        int rewardsPerPackage;
        bool allButton;
        std::array<Text, 2> texts;
        int firstBuyLabel;
    };
    enum TabIndex { Beginner = 0, Daily = 1, Weekly = 2 };
    static constexpr std::array<Tab, 3> Tabs{{
        {"FirstPackagePopup", 2, 0, 3, 4, true, {{{4, "BeginnerPackage"}, {5, "AllBuy"}}}, 0},
        {"DailyPackagePopup", 3, 1, 6, 3, false, {{{0, "DailyPackage"}, {1, "ViewAds"}}}, 2},
        {"WeeklyPackagePopup", 4, 2, 6, 3, false, {{{0, "WeeklyPackage"}, {1, "ViewAds"}}}, 2},
    }};
    static constexpr const char* BuyWord = "Claim";

    // The row of Tabs this tab shows; set by the scene.
    int tab = Beginner;

    std::vector<engine::Ref<RewardSlot>> itemSlots;
    std::vector<std::shared_ptr<PackageInfo>> packageInfos;
    // Reward slots filled.
    int allSize = 0;
    // The bought flags in use: the account's once a reply has come (written back to it on a take).
    std::array<bool, Flags> pakageStates{};
    // The package kind asked of the server ("pkind").
    int pakageType = 0;
    std::shared_ptr<engine::Material> grayscale;

    const Tab& Row() const;

    void StartUp() override;
    void SetLanguage() override;
    void ButtonFuntion(const std::string& btnname, const std::string& tagname) override;
    // Asks the server for the tab's bought flags; opens when the reply has been applied.
    void SetOpenPopUp() override;
    // Closes, and an answer still on its way no longer opens the tab.
    void SetClosePopUp(int state) override;

    // Shows the packages' rewards in the slots; a table that does not fit the slots is logged and
    // shown as far as it fits.
    void SetPackage();
    // Marks package `pakageStatesIndex` bought, disables its button and sends the flags.
    void BuyPakage(int pakageStatesIndex);

private:
    void OpenWithStates();
    void TakePackage(int package);
    void TakeAll();
    void PostStates() const;
    void Grant(int first, int count);
    std::vector<RewardSlot*> Slots(int first, int count) const;
    void DisableButton(int index) const;

    // An opening waits for its reply.
    bool opening = false;
};
