#include "popups/shop/ShopPopup.h"

#include "common/BaseSave.h"
#include "common/DailyQuestType.h"
#include "common/DataManager.h"
#include "common/GameDefine.h"
#include "common/UserData.h"
#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/TextFormat.h"
#include "network/FirebaseManager.h"
#include "popups/shop/RewardSlot.h"
#include "ui/CommonUI.h"
#include "ui/LobbyTopBar.h"
#include "ui/ScreenElements.h"
#include "ui/UiAnalytics.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

using E = ScreenElements;
using WORDNAME = GlobalData::WORDNAME;

// The draw result list: one slot made in advance, three to a row.
constexpr int ResultSlots = 1;
constexpr int ResultsPerRow = 3;
constexpr float ResultXGap = 20.0f;
constexpr float ResultYGap = 20.0f;
constexpr float ResultFirstGap = 10.0f;

// Where the granted offer's flying icons start.
constexpr engine::Vector3 OfferIconStart{0.0f, 1.0f, 0.0f};

// What each daily offer is paid with: the first offer is free, the second costs gold, the third gems.
enum class Currency { None, Gold, Gem };
constexpr std::array<Currency, ShopPopup::DailyOffers> OfferCurrencies{Currency::None, Currency::Gold, Currency::Gem};

// The gold exchange: button, gems taken, gold granted (flying from btns[FirstExchangeButton + row]).
struct Exchange {
    std::string_view button;
    int gems;
    int gold;
};
constexpr std::array<Exchange, 3> Exchanges{{{"Gold1", 10, 2000}, {"Gold2", 60, 5000}, {"Gold3", 300, 30000}}};

// The shop's texts: text box, word table, key, and what stands before the word.
struct Word {
    int textBox;
    WORDNAME table;
    const char* key;
    const char* prefix;
};
constexpr std::array<Word, 22> Words{{
    {2, WORDNAME::WordUI, "DailyShop", ""},
    {8, WORDNAME::GoodsName, "Vel", ""},
    {38, WORDNAME::GoodsName, "Vel", ""},
    {21, WORDNAME::GoodsName, "Gold", ""},
    {39, WORDNAME::GoodsName, "Gold", ""},
    {40, WORDNAME::GoodsName, "Ticket0", ""},
    {41, WORDNAME::WordUI, "xOpen", "1"},
    {43, WORDNAME::WordUI, "xOpen", "1"},
    {45, WORDNAME::WordUI, "xOpen", "1"},
    {47, WORDNAME::WordUI, "xOpen", "1"},
    {42, WORDNAME::WordUI, "xOpen", "10"},
    {44, WORDNAME::WordUI, "xOpen", "10"},
    {46, WORDNAME::WordUI, "xOpen", "10"},
    {48, WORDNAME::WordUI, "xOpen", "10"},
    {49, WORDNAME::WordUI, "Event", ""},
    {50, WORDNAME::WordUI, "Equipment", ""},
    {51, WORDNAME::WordUI, "Normal", ""},
    {52, WORDNAME::WordUI, "Epic", ""},
    {53, WORDNAME::WordUI, "Yes", ""},
    {54, WORDNAME::WordUI, "Yes", ""},
    // The starter package's button and the draws' heading.
    {0, WORDNAME::WordUI, "BeginnerPackage", ""},
    {1, WORDNAME::WordUI, "Shop", ""},
}};

// Presses handed to the draws.
constexpr std::array<std::string_view, 11> DrawButtons{
    "GachaNormalOnceBtn", "GachaNormalTenBtn", "GachaEpicOnceBtn", "GachaEpicTenBtn", "EquipmentGachaOnceBtn",
    "EquipmentGachaTenBtn", "EventOnceBtn", "EventTenBtn", "SkipBtn", "OnceSkipBtn", "DoneBtn"};

// The gem packs: each only shows that nothing is sold for money.
constexpr std::array<std::string_view, 6> GemPacks{"Vel1", "Vel2", "Vel3", "Vel4", "Vel5", "Vel6"};
constexpr int NotSupportedNotice = 0;
constexpr int EmptyPackageNotice = 1;

template <std::size_t N> int Position(const std::array<std::string_view, N>& names, std::string_view name) {
    const auto found = std::find(names.begin(), names.end(), name);
    return found == names.end() ? -1 : static_cast<int>(found - names.begin());
}

// The lobby never makes the analytics front itself: without a live one, the remote values are
// their defaults.
bool ShowsContentUnlock() {
    FirebaseManager* live = engine::FindObjectOfType<FirebaseManager>();
    return live && live->constant && live->constant->ShowContentUnlock->AsBool();
}

// Candidate `candidate` of daily shop row `offer`: its reward and price; none, logged, when the
// table lacks it.
struct Offer {
    const RewardInfo* reward = nullptr;
    int price = 0;
};
Offer OfferAt(int offer, int candidate) {
    const auto& table = DataManager::Instance().dailyShopInfos;
    const DailyShopInfo* row =
        table && offer < static_cast<int>(table->size()) ? (*table)[static_cast<std::size_t>(offer)].get() : nullptr;
    const auto at = static_cast<std::size_t>(candidate);
    if (!row || candidate < 0 || at >= row->rewardInfos.size() || at >= row->rewardPrice.size() ||
        !row->rewardInfos[at]) {
        engine::Debug::LogError("ShopPopup: the table DailyShop has no candidate " + std::to_string(candidate) +
                                " in row " + std::to_string(offer));
        return {};
    }
    return {row->rewardInfos[at].get(), row->rewardPrice[at]};
}

bool IsCandidate(int candidate) {
    return candidate >= 0 && candidate < ShopPopup::Candidates;
}

} // namespace

void ShopPopup::OnEnable() {
    SimpleUI::OnEnable();
    if (contentUnlockLayer) contentUnlockLayer->SetActive(ShowsContentUnlock());
}

void ShopPopup::StartUp() {
    SimpleUI::StartUp();
    rewards.clear();
    drawTypes.clear();
    CreateScrollView(SCROLLTYPE::vritical_scroll, gameObject(), ResultSlots, ResultsPerRow, ResultXGap, ResultYGap,
                     ResultFirstGap);
    ClearScollSlot();
    CheckNotice();
    RollDailyOffers();
}

void ShopPopup::SetLanguage() {
    SimpleUI::SetLanguage();
    const GlobalData& words = GlobalData::Instance();
    for (const Word& word : Words)
        E::SetText(*this, word.textBox, word.prefix + words.GetWord(word.table, word.key));
}

// ---- Daily offers ----

void ShopPopup::RollDailyOffers() {
    UserData& data = UserData::Instance();
    const std::string today = engine::Clock::Now().ToString("dd");
    const bool rolledBefore = BaseSave::FileExist(DaySave);
    if (rolledBefore) {
        data.isDailyShopDay = BaseSave::LoadBinary<std::string>(DaySave);
        if (data.isDailyShopDay == today && LoadTodaysOffers()) {
            for (int offer = 0; offer < DailyOffers; ++offer)
                ShowOffer(offer, SoldOut);
            return;
        }
    }
    BaseSave::SaveBinary(DaySave, today);
    data.isDailyShopDay = today;
    // A new player state has nothing bought; a roll after an earlier one starts the day afresh.
    const std::string soldOut =
        rolledBefore ? std::string(SoldOut) : GlobalData::Instance().GetWord(WORDNAME::WordUI, "Soldout");
    for (int offer = 0; offer < DailyOffers; ++offer) {
        data.dailyShopIndex[static_cast<std::size_t>(offer)] = engine::Random::Range(0, Candidates);
        if (rolledBefore) data.dailyShopbuy[static_cast<std::size_t>(offer)] = false;
        ShowOffer(offer, soldOut);
    }
    SaveOffers();
}

// The day save is written together with the other two, but device files may be lost or damaged:
// anything but three candidates of the roll and three flags rolls the day anew.
bool ShopPopup::LoadTodaysOffers() {
    const auto indexes = BaseSave::LoadBinary<std::vector<std::int32_t>>(IndexSave);
    const auto bought = BaseSave::LoadBinary<std::vector<bool>>(BuySave);
    const bool sound = indexes.size() == DailyOffers && bought.size() == DailyOffers &&
                       std::all_of(indexes.begin(), indexes.end(), IsCandidate);
    if (!sound) {
        engine::Debug::LogWarning("ShopPopup: today's saved daily offers are missing or damaged; rolling them anew");
        return false;
    }
    UserData& data = UserData::Instance();
    std::copy(indexes.begin(), indexes.end(), data.dailyShopIndex.begin());
    std::copy(bought.begin(), bought.end(), data.dailyShopbuy.begin());
    return true;
}

void ShopPopup::SaveOffers() const {
    const UserData& data = UserData::Instance();
    BaseSave::SaveBinary(IndexSave, std::vector<std::int32_t>(data.dailyShopIndex.begin(), data.dailyShopIndex.end()));
    BaseSave::SaveBinary(BuySave, std::vector<bool>(data.dailyShopbuy.begin(), data.dailyShopbuy.end()));
}

void ShopPopup::ShowOffer(int offer, const std::string& soldOut) {
    const UserData& data = UserData::Instance();
    const auto at = static_cast<std::size_t>(offer);
    const Offer shown = OfferAt(offer, data.dailyShopIndex[at]);
    RewardSlot* slot = dailySlots[at].get();
    if (slot) slot->rewardInfo.reset();
    if (slot && shown.reward) slot->SetReward(*shown.reward);
    dailyPrice[at] = shown.price;
    const bool bought = data.dailyShopbuy[at];
    E::SetText(*this, FirstPriceText + offer, bought ? soldOut : std::to_string(shown.price));
    if (engine::Button* buy = E::Button(*this, FirstDailyButton + offer)) buy->SetInteractable(!bought && shown.reward);
}

void ShopPopup::BuyDailyOffer(int offer) {
    UserData& data = UserData::Instance();
    Goodsinfo& goods = data.goodsinfo;
    const auto at = static_cast<std::size_t>(offer);
    RewardSlot* slot = dailySlots[at].get();
    // A sold-out offer stays sold out, and an offer the table could not give is not for sale.
    if (data.dailyShopbuy[at] || !slot || !slot->rewardInfo) return;
    const int price = dailyPrice[at];
    switch (OfferCurrencies[at]) {
    case Currency::None: break;
    case Currency::Gold:
        if (goods.gold < price) return;
        goods.gold -= price;
        data.SaveUserData(NetWorkURLType::POST_UseMoneys);
        break;
    case Currency::Gem:
        if (goods.vel < price) return;
        goods.vel -= price;
        data.SaveUserData(NetWorkURLType::POST_UseMoneys);
        break;
    }
    data.GetReward(*slot->rewardInfo, OfferIconStart, false, true);
    data.SettingUIText("Gold");
    data.SettingUIText("Jem");
    data.dailyShopbuy[at] = true;
    E::SetText(*this, FirstPriceText + offer, SoldOut);
    if (engine::Button* buy = E::Button(*this, FirstDailyButton + offer)) buy->SetInteractable(false);
    BaseSave::SaveBinary(BuySave, std::vector<bool>(data.dailyShopbuy.begin(), data.dailyShopbuy.end()));
}

// ---- Gold exchange ----

void ShopPopup::ExchangeGold(int exchange) {
    UserData& data = UserData::Instance();
    const Exchange& row = Exchanges[static_cast<std::size_t>(exchange)];
    if (!data.IsJem(row.gems)) return;
    data.goodsinfo.vel -= row.gems;
    // The gem counter shows what is left; the gold counter counts up with the flying gold.
    data.SettingUIText("Jem");
    const engine::Button* button = E::Button(*this, FirstExchangeButton + exchange);
    data.AddGold(row.gold, button ? button->transform()->position() : engine::Vector3::zero, true);
    data.SaveUserData(NetWorkURLType::POST_UseMoneys);
}

// ---- Badges and opening ----

void ShopPopup::CheckNotice() {
    SimpleUI::CheckNotice();
    const auto badge = [this](int index, bool shown) {
        if (index < static_cast<int>(noticeObject.size()))
            if (const auto& object = noticeObject[static_cast<std::size_t>(index)]) object->SetActive(shown);
    };
    const auto& tickets = UserData::Instance().goodsinfo.tiket;
    bool any = false;
    for (int kind = 0; kind < TicketKinds; ++kind) {
        const int held = tickets[static_cast<std::size_t>(kind)];
        badge(FirstOnceBadge + kind, held >= 1);
        badge(FirstTenBadge + kind, held >= TenDrawTickets);
        any = any || held >= 1;
    }
    badge(ShopBadge, any);
}

void ShopPopup::SetNotice() {
    CheckNotice();
}

void ShopPopup::SetOpenPopUp() {
    SimpleUI::SetOpenPopUp();
    UserData::Instance().DailyQuestClear(DailyQuestType::ShopUse);
    CheckNotice();
    for (int kind = 0; kind < TicketKinds; ++kind)
        SetGachaTicket(static_cast<TicketType>(kind));
    CheckNotice();
}

void ShopPopup::SetGachaTicket(TicketType) {}

void ShopPopup::DrawButtonFuntion(const std::string&) {}

void ShopPopup::ButtonFuntion(const std::string& btnname, const std::string& tagname) {
    SimpleUI::ButtonFuntion(btnname, tagname);
    constexpr std::array<std::string_view, DailyOffers> OfferButtons{"DayMarket1", "DayMarket2", "DayMarket3"};
    constexpr std::array<std::string_view, Exchanges.size()> ExchangeButtons{Exchanges[0].button, Exchanges[1].button,
                                                                             Exchanges[2].button};
    if (const int offer = Position(OfferButtons, btnname); offer >= 0) {
        BuyDailyOffer(offer);
    } else if (const int exchange = Position(ExchangeButtons, btnname); exchange >= 0) {
        ExchangeGold(exchange);
    } else if (Position(GemPacks, btnname) >= 0) {
        CommonUI::Instance().OpenNotFunc(NotSupportedNotice);
    } else if (btnname == "StartPackage") {
        CommonUI::Instance().OpenNotFunc(EmptyPackageNotice);
    } else if (btnname == "ContentUnLockBtn") {
        StartCoroutine(ContentUnLock());
    } else if (Position(DrawButtons, btnname) >= 0) {
        DrawButtonFuntion(btnname);
    }
}

// ---- Developer layer ----

engine::Routine ShopPopup::ContentUnLock() {
    if (UiAnalytics* analytics = UiAnalytics::Current()) analytics->Event("ContentUnLock", {}, 1);
    UserData& data = UserData::Instance();
    co_await StartCoroutine(data.userInfo.SetcalculatorLevel(UnlockExperience));
    if (LobbyTopBar* topBar = GlobalData::FindObjectScript<LobbyTopBar>("UserManager")) {
        topBar->UserUISetting();
    } else {
        engine::Debug::LogWarning("ShopPopup: the scene has no top bar \"UserManager\" to refresh");
    }
    for (int index = 0; index < UnlockHeroes; ++index) {
        const std::shared_ptr<Unit> hero = data.heroList[static_cast<std::size_t>(index)];
        hero->GetUnit();
        hero->piece = UnlockPieces;
        data.SetHeroPieceCount(index, UnlockPieces);
        hero->SaveHero();
    }
    // In memory only: no money or ticket request.
    Goodsinfo& goods = data.goodsinfo;
    goods.experienceScroll.fill(UnlockScrolls);
    goods.vel = UnlockBalance;
    goods.gold = UnlockBalance;
    for (int tutorial = 0; tutorial < GameDefine::TutorialSize; ++tutorial)
        if (tutorial != KeptTutorial) data.tutorialIsClear[static_cast<std::size_t>(tutorial)] = true;
    for (int story = 0; story < UnlockStories; ++story) {
        const std::string key = engine::Format("ip_{0}", story);
        if (const auto found = data.ipDungeon.find(key); found != data.ipDungeon.end()) found->second += 1;
        UserData::Request(NetWorkURLType::POST_UseIPDungeonInfo, HTTPMethods::POST, {key, story});
        UserData::Request(NetWorkURLType::POST_UseDestinyDungeonInfo, HTTPMethods::POST,
                          {engine::Format("destiny_{0}", story), story});
    }
}
