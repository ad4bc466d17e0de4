#pragma once

#include "common/RewardInfo.h"
#include "common/TicketType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Animator.h"
#include "ui/ShopScreen.h"
#include "ui/SimpleUI.h"

#include <array>
#include <string>
#include <vector>

class RewardSlot;

// The lobby's shop tab: three daily offers rolled once per local day of the month and kept in the
// device saves, the gold exchange, the gem packs and the starter package (which only show the
// not-on-sale notice; nothing is sold for money), the draws, and a developer layer that unlocks
// content when the remote configuration asks for it. It also keeps the lobby's ticket badges: the
// player state calls SetNotice after every ticket sync, and the main screen at the lobby's start.
//
// Scene elements: dailySlots the offers; btns 1 to 3 their buy buttons ("DayMarket1" to
// "DayMarket3"), 10 to 12 the exchange buttons ("Gold1" to "Gold3", where the flying gold starts),
// 14 + k and 18 + k the once and ten draws of ticket kind k; textBoxes 3 to 5 the offers' prices
// and the language texts of SetLanguage; noticeObject 0 to 3 the once-draw badges and 4 to 7 the
// ten-draw badges by ticket kind, 8 the shop's badge; uiObjs 0 the scrolled page that the lobby
// moves to the gem and gold pages; contentUnlockLayer with "ContentUnLockBtn"; scrollcontent and
// slotpre the draw result list inside rewardPopup.
class ShopPopup : public SimpleUI, public ShopScreen {
public:
    static constexpr const char* DaySave = "DailyShop";
    static constexpr const char* IndexSave = "DailyShopIndexs";
    static constexpr const char* BuySave = "DailyShopBuys";
    static constexpr int DailyOffers = 3;
    // Each offer shows one of the first three candidates of its table row.
    static constexpr int Candidates = 3;
    static constexpr const char* SoldOut = "Sold Out";

    static constexpr int FirstDailyButton = 1;
    static constexpr int FirstExchangeButton = 10;
    static constexpr int FirstOnceDrawButton = 14;
    static constexpr int FirstTenDrawButton = 18;
    static constexpr int FirstPriceText = 3;
    static constexpr int TextCount = 55;

    static constexpr int TicketKinds = 4;
    static constexpr int FirstOnceBadge = 0;
    static constexpr int FirstTenBadge = 4;
    static constexpr int ShopBadge = 8;
    static constexpr int TenDrawTickets = 10;

    // What the content unlock grants.
    static constexpr int UnlockExperience = 4200;
    static constexpr int UnlockHeroes = 10;
    static constexpr int UnlockPieces = 500;
    static constexpr int UnlockScrolls = 500;
    static constexpr int UnlockBalance = 5'000'000;
    // The tutorial kept for the player to play: every other tutorial is marked done.
    static constexpr int KeptTutorial = 9;
    static constexpr int UnlockStories = 12;

    // The draw result panel.
    engine::Ref<engine::GameObject> rewardPopup;
    // The developer layer.
    engine::Ref<engine::GameObject> contentUnlockLayer;
    // The draw results and the server's index of each.
    std::vector<RewardInfo> rewards;
    std::vector<int> drawTypes;
    // The draw reveal.
    engine::Ref<engine::Animator> gacha;
    bool isSkip = false;
    std::array<engine::Ref<RewardSlot>, DailyOffers> dailySlots{};
    std::array<int, DailyOffers> dailyPrice{};
    bool isOnceSkip = false;
    // The draw result list is on screen.
    bool isDirecting = false;

    // Shows the developer layer exactly when the remote configuration's "ShowContentUnlock" is on.
    void OnEnable() override;
    // The draw result list, the badges and the day's offers.
    void StartUp() override;
    void SetLanguage() override;
    // Opens the shop: counts the day's shop visit and redraws the badges and the draw buttons.
    void SetOpenPopUp() override;
    // The ticket badges: a kind's once-draw badge with one ticket, its ten-draw badge with ten, the
    // shop's badge with a ticket of any kind.
    void CheckNotice() override;
    void SetNotice() override;
    void ButtonFuntion(const std::string& btnname, const std::string& tagname) override;

    // Redraws the two draw buttons of one ticket kind. The draws fill it in; until then it changes
    // nothing.
    void SetGachaTicket(TicketType ticket);
    // The developer layer's unlock: experience, the first ten heroes, currencies, tutorials and the
    // story progress.
    engine::Routine ContentUnLock();

private:
    void RollDailyOffers();
    // Reads today's saved offers into the player state; false when a save is missing or damaged.
    bool LoadTodaysOffers();
    // Shows offer `offer` of the player state: its candidate, its price, and `soldOut` once bought.
    void ShowOffer(int offer, const std::string& soldOut);
    void SaveOffers() const;
    void BuyDailyOffer(int offer);
    void ExchangeGold(int exchange);
    // The draw buttons, the reveal's skips and the result list's close belong to the draws; until
    // they are filled in, a press does nothing.
    void DrawButtonFuntion(const std::string& btnname);
};
