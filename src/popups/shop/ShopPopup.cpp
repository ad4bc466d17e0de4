/*
 * Runs the shop screen: daily offers, the exchange of gems for gold, and paid draws with an
 * animated reveal. ButtonFuntion routes presses by button name; the balances live in UserData, are
 * changed there first and then sent with SaveUserData. A draw is a chain: Draw takes the payment,
 * GetRandRewardInfo requests the items one by one, GetReward grants them and fills the result
 * list, and PlayGacha reveals them. `payment` stays set along that chain and blocks another draw
 * until PlayGacha resets it. The daily offers rest on three device saves that belong together: the
 * day, the candidates and the bought flags.
 */
#include "popups/shop/ShopPopup.h"

#include "common/BaseSave.h"
#include "common/DailyQuestType.h"
#include "common/DataManager.h"
#include "common/GameDefine.h"
#include "common/GameStatic.h"
#include "common/UserData.h"
#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/TextFormat.h"
#include "login/FirebaseManager.h"
#include "network/NetWorkManager.h"
#include "popups/shop/GachaCard.h"
#include "popups/shop/RewardSlot.h"
#include "popups/shop/ShowPicture.h"
#include "ui/CommonUI.h"
#include "ui/LobbyTopBar.h"
#include "ui/ScreenElements.h"
#include "ui/SoundSystem.h"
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
// Indexed by offer, so the order has to match the DayMarket buttons and the rows of the daily
// table. None takes nothing from the player, whatever price the table row holds.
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
// The prefix puts the draw size before the shared word xOpen: boxes 41, 43, 45 and 47 read 1 and
// the word, boxes 42, 44, 46 and 48 read 10 and the word. The array size must equal the number of
// rows, since a spare entry would have a null prefix and key, which SetLanguage reads unchecked.
constexpr std::array<Word, 23> Words{{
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
    // The starter package's button, the draws' heading and the reveal's skip.
    {0, WORDNAME::WordUI, "BeginnerPackage", ""},
    {1, WORDNAME::WordUI, "Shop", ""},
    {55, WORDNAME::WordUI, "Skip", ""},
}};

// The draw prices: the single draw of each kind, then its ten-draw.
constexpr std::array<int, 2 * ShopPopup::TicketKinds> GachaPrices{100, 3000, 100, 50, 800, 25000, 800, 400};
// The price icon of each draw among pics.
constexpr std::array<int, 2 * ShopPopup::TicketKinds> GachaBtnImages{4, 5, 6, 4, 7, 8, 9, 7};
// The interface sound of a draw.
constexpr int DrawSound = 4;
// The kinds a reward of kind -1 is drawn among, evenly.
struct RandomKinds {
    RewardType type;
    int kinds;
};
constexpr std::array<RandomKinds, 3> RandomDraws{
    {{RewardType::Piece, 10}, {RewardType::Unit, GameDefine::NormalUnitSize}, {RewardType::Equipment, 13}}};
// The hero voices a piece's reveal picks from: "kr_hero{hero}02{0 to 4}".
constexpr int PieceVoices = 5;

// What a draw kind is paid with.
int& Balance(ShopPopup::DrawCurrency currency) {
    // Returned by reference, so that Draw and PayBack change the player's own balance through it.
    // A currency other than Gold means the gems.
    Goodsinfo& goods = UserData::Instance().goodsinfo;
    return currency == ShopPopup::DrawCurrency::Gold ? goods.gold : goods.vel;
}

void PlayInterfaceSound(int position) {
    // A missing sound group or a list too short for the position leaves the draw silent instead of
    // reading past the end.
    const auto group = GameStatic::effectSoundNames.find(EffectSoundTypes::Interface);
    if (group != GameStatic::effectSoundNames.end() && position < static_cast<int>(group->second.size()))
        SoundSystem::Instance().PlayUISound(group->second[static_cast<std::size_t>(position)]);
}

int DrawnKind(const RewardInfo& reward) {
    // A kind other than -1 is passed through; -1 is settled to one concrete kind here, once, so
    // that the result slot, the grant and the reveal all speak of the same item. A type without a
    // row in RandomDraws keeps -1.
    if (reward.rewardKind != -1) return reward.rewardKind;
    for (const RandomKinds& row : RandomDraws)
        if (row.type == reward.rewardType) return engine::Random::Range(0, row.kinds);
    return -1;
}

bool QueueIdle() {
    return NetWorkManager::Instance().currentLoadCountIsZero();
}

// The gem packs: each only shows that nothing is sold for money.
constexpr std::array<std::string_view, 6> GemPacks{"Vel1", "Vel2", "Vel3", "Vel4", "Vel5", "Vel6"};
constexpr int NotSupportedNotice = 0;
constexpr int EmptyPackageNotice = 1;

// The position doubles as the offer or exchange row, so the names must be listed in row order. An
// unlisted name gives -1, which ButtonFuntion takes as a sign to try the next group.
template <std::size_t N> int Position(const std::array<std::string_view, N>& names, std::string_view name) {
    const auto found = std::find(names.begin(), names.end(), name);
    return found == names.end() ? -1 : static_cast<int>(found - names.begin());
}

// The lobby never makes the analytics front itself: without a live one, the remote values are
// their defaults.
bool ShowsContentUnlock() {
    FirebaseManager* live = engine::FindObjectOfType<FirebaseManager>();
    // A missing front or missing constants gives false, so OnEnable hides the unlock layer in that
    // case.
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
    // Rewards and prices are parallel lists, so the candidate must lie within both and its reward
    // must not be null. A row with three rewards but two prices, for example, has no candidate 2.
    if (!row || candidate < 0 || at >= row->rewardInfos.size() || at >= row->rewardPrice.size() ||
        !row->rewardInfos[at]) {
        engine::Debug::LogError("ShopPopup: the table DailyShop has no candidate " + std::to_string(candidate) +
                                " in row " + std::to_string(offer));
        return {};
    }
    // The reward is borrowed from the table and not owned by the Offer, so it is meant for use at
    // once; ShowOffer hands it to the slot, which stores its own copy.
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
    // Asked before the day save is written further down: after that the file exists in either
    // case, and a first roll could no longer be told from a later one.
    const bool rolledBefore = BaseSave::FileExist(DaySave);
    if (rolledBefore) {
        data.isDailyShopDay = BaseSave::LoadBinary<std::string>(DaySave);
        // The other two saves are read only when the stored day matches. If they turn out
        // unusable, control falls through to a new roll, which also clears the bought flags.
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
    // Saved after the loop, so that the files hold the whole roll with one candidate and one flag
    // per offer, the sizes LoadTodaysOffers insists on.
    SaveOffers();
}

// The day save is written together with the other two, but device files may be lost or damaged:
// anything but three candidates of the roll and three flags rolls the day anew.
bool ShopPopup::LoadTodaysOffers() {
    // The element types mirror those that SaveOffers and BuyDailyOffer write; a change on one side
    // needs the same change on the other.
    const auto indexes = BaseSave::LoadBinary<std::vector<std::int32_t>>(IndexSave);
    const auto bought = BaseSave::LoadBinary<std::vector<bool>>(BuySave);
    const bool sound = indexes.size() == DailyOffers && bought.size() == DailyOffers &&
                       std::all_of(indexes.begin(), indexes.end(), IsCandidate);
    if (!sound) {
        engine::Debug::LogWarning("ShopPopup: today's saved daily offers are missing or damaged; rolling them anew");
        return false;
    }
    UserData& data = UserData::Instance();
    // Copying through begin() does not grow the destination, so the size check above has to come
    // first. UserData is touched only once both lists have passed.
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
    // Reset first, so that an offer without a table entry leaves its slot with no reward;
    // BuyDailyOffer reads that as not for sale. Otherwise the reward of an earlier roll would
    // remain buyable.
    if (slot) slot->rewardInfo.reset();
    if (slot && shown.reward) slot->SetReward(*shown.reward);
    // The price on display is kept and later charged by BuyDailyOffer, which does not look into
    // the table again.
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
    // A balance below the price returns before anything has changed, so the offer stays on sale. A
    // balance equal to the price is enough: 500 gold buys an offer of 500 and leaves 0.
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
    // Only a bought flag has changed, so the day and candidate saves are left alone. Without this
    // write the offer would be on sale again when the saves are next loaded the same day.
    BaseSave::SaveBinary(BuySave, std::vector<bool>(data.dailyShopbuy.begin(), data.dailyShopbuy.end()));
}

// ---- Gold exchange ----

void ShopPopup::ExchangeGold(int exchange) {
    UserData& data = UserData::Instance();
    const Exchange& row = Exchanges[static_cast<std::size_t>(exchange)];
    // A false from IsJem ends the exchange before a gem is taken.
    if (!data.IsJem(row.gems)) return;
    data.goodsinfo.vel -= row.gems;
    // The gem counter shows what is left; the gold counter counts up with the flying gold.
    data.SettingUIText("Jem");
    // A missing button only moves the start of the flying gold to the world origin; the exchange
    // still goes through. The save comes last, so a single request follows both the deduction and
    // the grant.
    const engine::Button* button = E::Button(*this, FirstExchangeButton + exchange);
    data.AddGold(row.gold, button ? button->transform()->position() : engine::Vector3::zero, true);
    data.SaveUserData(NetWorkURLType::POST_UseMoneys);
}

// ---- Badges and opening ----

void ShopPopup::ShowBadge(int index, bool shown) const {
    if (index < static_cast<int>(noticeObject.size()))
        if (const auto& object = noticeObject[static_cast<std::size_t>(index)]) object->SetActive(shown);
}

void ShopPopup::CheckNotice() {
    SimpleUI::CheckNotice();
    const auto badge = [this](int index, bool shown) { ShowBadge(index, shown); };
    const auto& tickets = UserData::Instance().goodsinfo.tiket;
    bool any = false;
    for (int kind = 0; kind < TicketKinds; ++kind) {
        // One ticket of a kind lights its single-draw badge and, through `any`, the shop's own
        // badge. The ten-draw badge needs TenDrawTickets of that one kind, since tickets of
        // different kinds are not added up.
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
    // Opening the screen is what reports the daily quest; no purchase is needed.
    UserData::Instance().DailyQuestClear(DailyQuestType::ShopUse);
    CheckNotice();
    for (int kind = 0; kind < TicketKinds; ++kind)
        SetGachaTicket(static_cast<TicketType>(kind));
    CheckNotice();
}


void ShopPopup::ButtonFuntion(const std::string& btnname, const std::string& tagname) {
    SimpleUI::ButtonFuntion(btnname, tagname);
    constexpr std::array<std::string_view, DailyOffers> OfferButtons{"DayMarket1", "DayMarket2", "DayMarket3"};
    constexpr std::array<std::string_view, Exchanges.size()> ExchangeButtons{Exchanges[0].button, Exchanges[1].button,
                                                                             Exchanges[2].button};
    // The groups are tried in turn and the first match ends the search. DrawButtonFuntion gets
    // whatever is left over and does nothing for a name it does not know.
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
    } else {
        DrawButtonFuntion(btnname);
    }
}

// ---- Draws ----

int ShopPopup::GetGachaPrice(int index) {
    // Single draws come first and ten-draws follow at kind + TicketKinds. With four kinds, kind 1
    // costs 3000 at index 1 for one item and 25000 at index 5 for ten. An index outside the table
    // gives 0.
    return index >= 0 && index < static_cast<int>(GachaPrices.size()) ? GachaPrices[static_cast<std::size_t>(index)]
                                                                      : 0;
}

std::shared_ptr<engine::Sprite> ShopPopup::GetGachaBtnImage(int index) const {
    if (index < 0 || index >= static_cast<int>(GachaBtnImages.size())) return nullptr;
    return E::Pic(*this, GachaBtnImages[static_cast<std::size_t>(index)]);
}

void ShopPopup::SetGachaTicket(TicketType ticket) {
    const int kind = static_cast<int>(ticket);
    if (kind < 0 || kind >= TicketKinds) return;
    const int held = UserData::Instance().goodsinfo.tiket[static_cast<std::size_t>(kind)];
    const auto show = [this](int icon, int counter, std::shared_ptr<engine::Sprite> picture, int amount) {
        ShowPicture(*this, icon, std::move(picture));
        E::SetText(*this, counter, engine::Format("x{0}", amount));
    };
    const auto ticketIcon = E::Pic(*this, FirstTicketPic + kind);
    // Each draw button shows what Draw would take: the ticket icon with the number held, or the
    // currency icon with the price. With a few tickets of kind 0, say 3 and fewer than
    // TenDrawTickets, the single draw shows x3 while the ten-draw shows x800.
    if (held != 0) {
        show(FirstOnceIcon + kind, FirstOnceCounter + kind, ticketIcon, held);
    } else {
        show(FirstOnceIcon + kind, FirstOnceCounter + kind, GetGachaBtnImage(kind), GetGachaPrice(kind));
    }
    if (held >= TenDrawTickets) {
        show(FirstTenIcon + kind, FirstTenCounter + kind, ticketIcon, held);
    } else {
        show(FirstTenIcon + kind, FirstTenCounter + kind, GetGachaBtnImage(kind + TicketKinds),
             GetGachaPrice(kind + TicketKinds));
    }
    // Only CheckNotice switches the badges on.
    if (held == 0) ShowBadge(FirstOnceBadge + kind, false);
    if (held < TenDrawTickets) ShowBadge(FirstTenBadge + kind, false);
}

void ShopPopup::DrawButtonFuntion(const std::string& btnname) {
    // The two skips differ in reach: isSkip ends PlayGacha's loop over the items, while isOnceSkip
    // only cuts the current wait and is cleared before the next one.
    if (btnname == "SkipBtn") {
        isSkip = true;
    } else if (btnname == "OnceSkipBtn") {
        isOnceSkip = true;
    } else if (btnname == "DoneBtn") {
        isDirecting = false;
        if (rewardPopup) rewardPopup->SetActive(false);
        StopCoroutine(drawRoutine);
    } else {
        for (int kind = 0; kind < TicketKinds; ++kind) {
            const DrawKind& draw = DrawKinds[static_cast<std::size_t>(kind)];
            if (btnname == draw.onceButton) Draw(kind, 1);
            if (btnname == draw.tenButton) Draw(kind, TenDrawSize);
        }
    }
}

// Tickets first: a holder of fewer tickets than the draw's items pays it in currency.
void ShopPopup::Draw(int kind, int size) {
    // A second press would pay again and empty the results of the draw that runs.
    if (payment) return;
    UserData& data = UserData::Instance();
    const DrawKind& draw = DrawKinds[static_cast<std::size_t>(kind)];
    int& tickets = data.goodsinfo.tiket[static_cast<std::size_t>(kind)];
    Payment paid{kind, size};
    if (tickets >= size) {
        tickets -= size;
        paid.tickets = true;
        SetGachaTicket(static_cast<TicketType>(kind));
        data.SaveUserData(NetWorkURLType::POST_UnitExpAndTickets);
    } else {
        // The price is checked against the balance before anything is taken, so a player who
        // cannot pay leaves the method with nothing changed.
        const int price = GetGachaPrice(size == 1 ? kind : kind + TicketKinds);
        int& balance = Balance(draw.currency);
        if (balance < price) return;
        balance -= price;
        // Kept for PayBack, which refunds item by item: a ten-draw of kind 1 costs 25000, so each
        // missing item gives back 2500. The division is an integer one, so a ten-draw price should
        // be a multiple of ten or a refund loses the remainder.
        paid.perItem = price / size;
        data.SaveUserData(NetWorkURLType::POST_UseMoneys);
    }
    // Set only after the price has been taken, so a refused draw leaves it empty and does not
    // block the next press. It must also be in place before the coroutine starts, because PayBack
    // reads it from there.
    payment = paid;
    StartCoroutine(GetRandRewardInfo(kind, size, std::string(draw.prefix)));
    if (kind == static_cast<int>(TicketType::Epic)) data.AchievemnetClear(AchieveMentType::EpicTiketDraw, size);
}

// The name is taken by value because the coroutine goes on running after Draw has returned.
engine::Routine ShopPopup::GetRandRewardInfo(int drawType, int drawSize, std::string name) {
    // The items of this draw are read back from GlobalData once the requests are done, so anything
    // left there from before would be granted a second time.
    GlobalData::Instance().ClearReward();
    rewards.clear();
    drawTypes.clear();
    PlayInterfaceSound(DrawSound);
    // The replies applied so far: a request still without one when the queue is idle failed for good.
    const auto received = std::make_shared<int>(0);
    for (int item = 0; item < drawSize; ++item) {
        UiAnalytics::SendWithSessionTime(engine::Format("DrawItem_{0}/{1}", item, drawSize));
        // The callback shares ownership of the counter, so it can still count a reply that arrives
        // after this coroutine has ended.
        UserData::Request(NetWorkURLType::Get_DrawItem, HTTPMethods::GET, {drawType}, [received] { ++*received; });
        // Looked at after the frame's replies, so that the next request goes out in the next frame.
        do {
            co_await engine::WaitForEndOfFrame{};
        } while (!QueueIdle());
        // After a successful request the count is item + 1. If the third of ten fails, item is 2
        // and the count is still 2, so 8 items are paid back, while the two received are granted
        // and revealed below.
        if (*received <= item) {
            engine::Debug::LogWarning(engine::Format("ShopPopup: draw request {0} of {1} failed; the draw stops there",
                                                     item + 1, drawSize));
            PayBack(drawSize - item);
            break;
        }
    }
    // Both lists are filled in the same step, so an index in drawTypes belongs to the reward at
    // the same position. After a failed request they hold fewer entries than drawSize.
    for (const auto& [index, reward] : GlobalData::Instance().Rewards()) {
        drawTypes.push_back(index);
        rewards.push_back(reward);
    }
    GetReward(name);
}

void ShopPopup::PayBack(int missing) {
    if (!payment || missing <= 0) return;
    UserData& data = UserData::Instance();
    const int kind = payment->kind;
    // The refund goes back the way it was paid: one ticket for each missing item, or perItem in
    // the draw's currency. The ticket branch also redraws the buttons, since the number held may
    // now cover a draw again.
    if (payment->tickets) {
        data.goodsinfo.tiket[static_cast<std::size_t>(kind)] += missing;
        SetGachaTicket(static_cast<TicketType>(kind));
        data.SaveUserData(NetWorkURLType::POST_UnitExpAndTickets);
    } else {
        Balance(DrawKinds[static_cast<std::size_t>(kind)].currency) += payment->perItem * missing;
        data.SaveUserData(NetWorkURLType::POST_UseMoneys);
    }
    // The achievement counts the epic items received.
    if (kind == static_cast<int>(TicketType::Epic)) data.AchievemnetClear(AchieveMentType::EpicTiketDraw, -missing);
}

void ShopPopup::GetReward(const std::string& drawName) {
    // The staggered reveal of an earlier list would show the slots of this one.
    StopCoroutine(drawRoutine);
    ClearScollSlot();
    UserData& data = UserData::Instance();
    std::vector<RewardInfo> confirmations;
    for (const RewardInfo& reward : rewards) {
        AddScrollSlot(10.0f);
        RewardInfo confirmation(reward.rewardType, DrawnKind(reward), reward.rewardCount);
        // The slot just added is the last one in the list. If there is none, or it has no
        // RewardSlot, the reward is not listed but is still granted below.
        engine::GameObject* slot = scrollslots.empty() ? nullptr : scrollslots.back().get();
        if (RewardSlot* shown = slot ? slot->GetComponent<RewardSlot>() : nullptr) shown->SetReward(confirmation);
        // Granted before the reveal begins, so skipping the animation costs the player nothing.
        // The settled confirmation is passed on, not the raw reward, whose kind may still be -1.
        data.GetReward(confirmation, OfferIconStart, false, true);
        confirmations.push_back(confirmation);
    }
    StartCoroutine(PlayGacha(drawName, std::move(confirmations)));
    data.SettingUIText("Gold");
    data.SettingUIText("Jem");
}

std::string ShopPopup::GetGachaName(const std::string& gachaType, const RewardInfo& rewardInfo, int& drawType) {
    // `drawType` receives the reward's grade, which PlayGacha then hands to GachaCard::Fill.
    return GachaCard::StartState(gachaType, rewardInfo, drawType);
}

engine::Routine ShopPopup::PlayGacha(std::string drawName, std::vector<RewardInfo> rewardConfirmations) {
    engine::Animator* animator = gacha.get();
    // The animator is looked up anew on each call, because it may have been destroyed while the
    // coroutine was suspended between frames.
    const auto play = [this](const std::string& state) {
        if (engine::Animator* reveal = gacha.get()) reveal->Play(state, 0, 0.0f);
    };
    // A state has run its course, or a skip cuts the wait.
    const auto waited = [this] {
        const engine::Animator* reveal = gacha.get();
        // normalizedTime is measured in lengths of the state, so RevealEnd is a share of the
        // animation and not a time in seconds. A missing animator counts as finished; otherwise
        // the wait would last until a skip.
        return isSkip || isOnceSkip || !reveal || reveal->GetCurrentAnimatorStateInfo(0).normalizedTime >= RevealEnd;
    };
    const auto showCard = [this](bool shown) {
        E::ShowObject(*this, Card, shown);
        E::ShowObject(*this, Seal, !shown);
    };
    if (animator) animator->gameObject()->SetActive(true);
    isDirecting = false;
    // With no items, as after a failed first request, the loop is passed over and the closing
    // steps still run, among them the release of `payment`.
    const std::size_t items = std::min(drawTypes.size(), rewardConfirmations.size());
    for (std::size_t item = 0; item < items && !isSkip; ++item) {
        const RewardInfo& reward = rewardConfirmations[item];
        int grade = 1;
        showCard(false);
        play(GetGachaName(drawName, reward, grade));
        // The animator needs a frame to enter the new state; read at once, its time could still be
        // that of the finished state before and end the wait immediately. Clearing isOnceSkip
        // after this frame keeps an earlier press from cutting the new wait.
        co_await engine::NextFrame{};
        isOnceSkip = false;
        while (!waited())
            co_await engine::NextFrame{};

        // Fill leaves the card as it was for a type without one, so the count of the previous item
        // is cleared beforehand.
        E::SetText(*this, GachaCard::CountText, "");
        const std::string result = GachaCard::Fill(*this, reward, grade);
        // Without a result state the seal stays up, and the second wait below simply runs on the
        // start state.
        if (!result.empty()) {
            showCard(true);
            play(result);
        }
        co_await engine::NextFrame{};
        isOnceSkip = false;
        while (!waited())
            co_await engine::NextFrame{};

        // The voice plays only when the reveal was not skipped. The hero number is padded to two
        // digits: hero 3 with voice 4 gives "kr_hero03024".
        if (reward.rewardType == RewardType::Piece && !isSkip && !isOnceSkip)
            SoundSystem::Instance().PlayVoiceSound(
                engine::Format("kr_hero{0:D2}02{1}", GachaCard::ShownKind(reward), engine::Random::Range(0, PieceVoices)),
                true);
        co_await engine::NextFrame{};
    }

    // Units and equipment are fetched again after the grants, one request at a time, and the
    // result list appears only once the queue is idle after both.
    for (NetWorkURLType refresh : {NetWorkURLType::Get_NormalCharacts, NetWorkURLType::Get_Equipments}) {
        UserData::Request(refresh, HTTPMethods::GET, {});
        do {
            co_await engine::NextFrame{};
        } while (!QueueIdle());
    }

    if (rewardPopup) rewardPopup->SetActive(true);
    isOnceSkip = false;
    if (engine::Animator* reveal = gacha.get()) reveal->gameObject()->SetActive(false);
    isDirecting = true;
    // A skip must not carry over: left set, isSkip would end the next draw's loop before its first
    // item.
    isSkip = false;
    DelayShowScrollSlot(ResultSeconds);
    rewards.clear();
    drawTypes.clear();
    GlobalData::Instance().ClearReward();
    // From here on Draw accepts a new payment. An early exit added anywhere in the chain would
    // have to reset this too, or draws would stay blocked.
    payment.reset();
}

// ---- Developer layer ----

engine::Routine ShopPopup::ContentUnLock() {
    if (UiAnalytics* analytics = UiAnalytics::Current()) analytics->Event("ContentUnLock", {}, 1);
    UserData& data = UserData::Instance();
    // Awaited to its end, so that the top bar refreshed next shows the level after the added
    // experience.
    co_await StartCoroutine(data.userInfo.SetcalculatorLevel(UnlockExperience));
    if (LobbyTopBar* topBar = GlobalData::FindObjectScript<LobbyTopBar>("UserManager")) {
        topBar->UserUISetting();
    } else {
        engine::Debug::LogWarning("ShopPopup: the scene has no top bar \"UserManager\" to refresh");
    }
    for (int index = 0; index < UnlockHeroes; ++index) {
        // The list is indexed without a check, so it must hold a unit at each index below
        // UnlockHeroes.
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
    // A key missing from ipDungeon is not inserted and gets no local count, yet both requests are
    // still sent for that story.
    for (int story = 0; story < UnlockStories; ++story) {
        const std::string key = engine::Format("ip_{0}", story);
        if (const auto found = data.ipDungeon.find(key); found != data.ipDungeon.end()) found->second += 1;
        UserData::Request(NetWorkURLType::POST_UseIPDungeonInfo, HTTPMethods::POST, {key, story});
        UserData::Request(NetWorkURLType::POST_UseDestinyDungeonInfo, HTTPMethods::POST,
                          {engine::Format("destiny_{0}", story), story});
    }
}
