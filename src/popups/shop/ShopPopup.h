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
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class RewardSlot;

// The lobby's shop tab: three daily offers rolled once per local day of the month and kept in the
// device saves, the gold exchange, the gem packs and the starter package (which only show the
// not-on-sale notice; nothing is sold for money), the draws, and a developer layer that unlocks
// content when the remote configuration asks for it. It also keeps the lobby's ticket badges: the
// player state calls SetNotice after every ticket sync, and the main screen at the lobby's start.
//
// The draws: the server decides every drawn item. A draw button takes the payment (tickets before
// currency), asks the server for one item at a time, each request only after the previous reply,
// grants everything that came back, reveals the items one by one on the animator `gacha` and then
// lists them in `rewardPopup`. While a draw runs, from its payment until its list shows, the draw
// buttons do nothing. A request that fails for good ends the draw there: the items not received
// are paid back and the reveal shows what arrived.
//
// Scene elements: dailySlots the offers; btns 1 to 3 their buy buttons ("DayMarket1" to
// "DayMarket3"), 10 to 12 the exchange buttons ("Gold1" to "Gold3", where the flying gold starts),
// 14 + k and 18 + k the once and ten draws of ticket kind k (see DrawKinds), 22 "OnceSkipBtn" and
// 23 "SkipBtn" on the reveal, 24 the result list's "DoneBtn"; textBoxes 3 to 5 the offers' prices,
// 30 + k and 34 + k the draw buttons' counters, the card's texts (GachaCard) and the language texts
// of SetLanguage; images 5 + k and 9 + k the icons of the draw buttons, the card's pictures
// (GachaCard); pics 0 to 3 the ticket icons by kind, 4 to 9 the price icons (GetGachaBtnImage);
// noticeObject 0 to 3 the once-draw badges and 4 to 7 the ten-draw badges by ticket kind, 8 the
// shop's badge; uiObjs 0 the scrolled page that the lobby moves to the gem and gold pages, 1 the
// reveal (the animator's object), 2 its card, 3 the sealed picture shown while an item's start
// state plays; contentUnlockLayer with "ContentUnLockBtn"; scrollcontent and slotpre the draw
// result list inside rewardPopup.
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
    static constexpr int OnceSkipButton = 22;
    static constexpr int SkipButton = 23;
    static constexpr int DoneButton = 24;
    static constexpr int FirstPriceText = 3;
    static constexpr int FirstOnceCounter = 30;
    static constexpr int FirstTenCounter = 34;
    static constexpr int TextCount = 56;
    static constexpr int FirstOnceIcon = 5;
    static constexpr int FirstTenIcon = 9;
    static constexpr int FirstTicketPic = 0;
    enum Objects { Page = 0, Reveal = 1, Card = 2, Seal = 3 };

    static constexpr int TicketKinds = 4;
    static constexpr int FirstOnceBadge = 0;
    static constexpr int FirstTenBadge = 4;
    static constexpr int ShopBadge = 8;
    static constexpr int TenDrawTickets = 10;

    // The four draw kinds by ticket kind: the kind is also the "drawType" asked of the server.
    enum class DrawCurrency { Gold, Gem };
    struct DrawKind {
        std::string_view onceButton;
        std::string_view tenButton;
        // The reveal's start states are named after it.
        std::string_view prefix;
        DrawCurrency currency;
    };
    static constexpr std::array<DrawKind, TicketKinds> DrawKinds{{
        {"EventOnceBtn", "EventTenBtn", "eventstart", DrawCurrency::Gem},
        {"GachaNormalOnceBtn", "GachaNormalTenBtn", "normalstart", DrawCurrency::Gold},
        {"GachaEpicOnceBtn", "GachaEpicTenBtn", "epicstart", DrawCurrency::Gem},
        {"EquipmentGachaOnceBtn", "EquipmentGachaTenBtn", "gearstart", DrawCurrency::Gem},
    }};
    static constexpr int TenDrawSize = 10;
    // The reveal waits for a state until it has run this far.
    static constexpr float RevealEnd = 0.99f;
    static constexpr float ResultSeconds = 0.2f;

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

    // Redraws the two draw buttons of one ticket kind: its tickets when it has any (ten or more for
    // the ten-draw), else the price; hides the kind's badges that its tickets no longer earn.
    void SetGachaTicket(TicketType ticket);
    // The price of draw `index`: k the single draw of kind k, k + 4 its ten-draw; 0 for any other.
    static int GetGachaPrice(int index);
    // The price icon of draw `index` (pics 4 to 9); none for any other.
    std::shared_ptr<engine::Sprite> GetGachaBtnImage(int index) const;
    // The draw of `drawSize` items of kind `drawType`, asked one at a time; `name` is the kind's
    // animation prefix.
    engine::Routine GetRandRewardInfo(int drawType, int drawSize, std::string name);
    // Lists and grants the drawn rewards, a random kind drawn first, then starts the reveal.
    void GetReward(const std::string& drawName);
    // Reveals the rewards one by one, refreshes the unit and equipment lists and shows the list.
    engine::Routine PlayGacha(std::string drawName, std::vector<RewardInfo> rewardConfirmations);
    // The state that starts the reveal of one reward, and its grade.
    static std::string GetGachaName(const std::string& gachaType, const RewardInfo& rewardInfo, int& drawType);
    // A draw runs: from its payment until its result list shows.
    bool IsDrawing() const { return payment.has_value(); }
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
    // The draw buttons, the reveal's skips and the result list's close.
    void DrawButtonFuntion(const std::string& btnname);
    // Takes the payment of a draw and starts it; nothing without enough tickets or currency.
    void Draw(int kind, int size);
    // Pays back the `missing` items of the running draw that never arrived and pushes the balances.
    void PayBack(int missing);
    void ShowBadge(int index, bool shown) const;

    // How the running draw was paid: tickets, or `perItem` of the currency for each item.
    struct Payment {
        int kind = 0;
        int size = 0;
        bool tickets = false;
        int perItem = 0;
    };
    std::optional<Payment> payment;
};
