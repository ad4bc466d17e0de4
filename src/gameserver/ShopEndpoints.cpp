/*
 * Answers an account's requests for draws, mail, offline and quick rewards, and packages. Waiting
 * rewards are not stored as items but drawn again at each look from a stored number: offline_since
 * for the offline ones, quick_offer for the quick ones. A claim therefore only changes or clears
 * that number and returns an empty object. Packages are stored as one row per kind and slot, and
 * count only while the row's period is the current one.
 */
#include "gameserver/ShopEndpoints.h"

#include "common/GameDefine.h"
#include "engine/core/RandomGenerator.h"
#include "gameserver/Accounts.h"
#include "gameserver/Mailbox.h"
#include "gameserver/Refusal.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <limits>

namespace gameserver {

namespace {

// A seed for a fixed draw from the values it belongs to (splitmix64's finaliser).
std::uint32_t Seed(std::uint64_t a, std::uint64_t b, std::uint64_t c) {
    // The products wrap modulo 2^64 by design. Changing a constant or the order of the arguments
    // would change the offline items that accounts already have waiting.
    std::uint64_t x = a * 0x9e3779b97f4a7c15ull ^ (b + 0x632be59bd9b4e019ull) * 0xbf58476d1ce4e5b9ull ^ c;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return static_cast<std::uint32_t>(x ^ (x >> 31));
}

nlohmann::json Item(const DrawnReward& reward) {
    return {{"itemInfo", reward.Text()}};
}

struct OfflineTime {
    std::int64_t since = 0;
    int minutes = 0;
    int items = 0;
};

OfflineTime Offline(EndpointContext& context) {
    constexpr std::int64_t TicksPerSecond = engine::TimeSpan::TicksPerSecond;
    OfflineTime time;
    time.since = Accounts::Read(context, std::array{AccountColumn{"", "offline_since", 0}})[0];
    // A clock that stands before offline_since counts as no time at all.
    const std::int64_t seconds = std::max<std::int64_t>(0, (context.now.Ticks() - time.since) / TicksPerSecond);
    // The cap is applied in 64 bits before narrowing, so a very long absence cannot overflow.
    // Twenty hours are 72000 seconds or 1200 minutes, cut to 960, which OfflineReward prints as
    // 16:00.
    time.minutes = static_cast<int>(std::min<std::int64_t>(seconds / 60, ShopEndpoints::OfflineMinutesLimit));
    time.items = static_cast<int>(
        std::min<std::int64_t>(seconds / GameDefine::OfflineGiveRewardSecond, GameDefine::TotalOfflineRewardCount));
    return time;
}

nlohmann::json QuickOfferItems(EndpointContext& context, std::int64_t seed) {
    // One generator serves all the items in turn, so the same seed repeats the whole list as long
    // as the offline rate table stays the same.
    engine::RandomGenerator draw(static_cast<std::uint32_t>(seed));
    nlohmann::json items = nlohmann::json::array();
    for (int i = 0; i < ShopEndpoints::QuickItems; ++i)
        items.push_back(Item(context.services.rates.Offline().Draw(draw)));
    return {{"rewardList", std::move(items)}};
}

std::optional<std::int64_t> QuickOffer(EndpointContext& context) {
    SqlStatement& read = context.db.Prepare("SELECT quick_offer FROM accounts WHERE account_id = ?");
    // An absent account row and a NULL column both mean that no offer is open.
    if (!read.First(context.account) || read.IsNull(0)) return std::nullopt;
    return read.Long(0);
}

// The period a package kind's purchases count for: 0 beginner (for good), 1 daily, 2 weekly.
std::int64_t PackagePeriod(EndpointContext& context, int kind) {
    if (kind == 1) return context.today;
    if (kind == 2) return context.services.clock.Week(context.today).number;
    return 0;
}

nlohmann::json PackageReply(EndpointContext& context, int kind) {
    std::vector<bool> bought(ShopEndpoints::Packages, false);
    SqlStatement& read = context.db.Prepare(
        "SELECT slot FROM package_purchases WHERE account_id = ? AND package_kind = ? AND period = ?");
    // Rows of past periods are not deleted, they just stop matching: a weekly slot bought in week
    // 5 reads as false in week 6.
    read.BindAll(context.account, kind, PackagePeriod(context, kind));
    while (read.Next())
        if (const int slot = read.Int(0); slot >= 0 && slot < ShopEndpoints::Packages)
            bought[static_cast<std::size_t>(slot)] = true;
    return {{"pakageStates", bought}};
}

} // namespace

nlohmann::json ShopEndpoints::DrawItem(EndpointContext& context) {
    const int kind = context.body.Int("drawType", 0, RateTables::DrawKinds - 1);
    // Int has already refused a kind outside the table range, so the pointer is used directly. The
    // result is only reported, not stored.
    const DrawnReward reward = context.services.rates.Draw(kind)->Draw(context.services.random);
    return {{"drawType", kind},
            {"index", reward.index},
            {"type", static_cast<int>(reward.type)},
            {"subType", reward.kind},
            {"count", reward.count}};
}

nlohmann::json ShopEndpoints::Mail(EndpointContext& context) {
    return Mailbox::List(context);
}

nlohmann::json ShopEndpoints::CompleteMail(EndpointContext& context) {
    return Mailbox::Complete(context);
}

nlohmann::json ShopEndpoints::OfflineReward(EndpointContext& context) {
    const OfflineTime time = Offline(context);
    nlohmann::json items = nlohmann::json::array();
    for (int i = 0; i < time.items; ++i) {
        // Each item has its own generator, seeded with its position, so item 2 is the same whether
        // three or eight are due.
        engine::RandomGenerator draw(Seed(static_cast<std::uint64_t>(context.account),
                                          static_cast<std::uint64_t>(time.since), static_cast<std::uint64_t>(i)));
        items.push_back(Item(context.services.rates.Offline().Draw(draw)));
    }
    char timer[16];
    std::snprintf(timer, sizeof timer, "%d:%02d", time.minutes / 60, time.minutes % 60);
    return {{"rewardCount", time.items}, {"rewardTimer", timer}, {"rewardList", std::move(items)}};
}

nlohmann::json ShopEndpoints::TakeOfflineReward(EndpointContext& context) {
    // Refusing here also keeps the time gathered so far, because offline_since is not moved.
    if (Offline(context).items == 0) throw Refusal("no offline reward has been collected since the last claim");
    // Counting restarts from now, so a part of an hour is dropped: a claim after 90 minutes covers
    // one item and the other 30 minutes are gone. The new value also seeds the next set of items.
    Accounts::Set(context, "offline_since", context.now.Ticks());
    return nlohmann::json::object();
}

nlohmann::json ShopEndpoints::QuickReward(EndpointContext& context) {
    std::optional<std::int64_t> offer = QuickOffer(context);
    if (!offer) {
        // The seed is stored before the reply is built, so that later looks repeat this offer. It
        // is never negative and fits 32 bits, so the cast in QuickOfferItems loses nothing.
        offer = context.services.random.Range(0, std::numeric_limits<int>::max());
        Accounts::Set(context, "quick_offer", *offer);
    }
    return QuickOfferItems(context, *offer);
}

// The take does not say whether it was free or paid for with gems, so every take is answered; it ends
// the offer, and the next look draws a new one.
nlohmann::json ShopEndpoints::TakeQuickReward(EndpointContext& context) {
    // NULL is what QuickOffer reads as no offer, which makes the next QuickReward pick a fresh
    // seed.
    context.db.Prepare("UPDATE accounts SET quick_offer = NULL WHERE account_id = ?").Run(context.account);
    return nlohmann::json::object();
}

nlohmann::json ShopEndpoints::PackageStates(EndpointContext& context) {
    return PackageReply(context, context.body.Int("pkind", 0, PackageKinds - 1));
}

nlohmann::json ShopEndpoints::SetPackageStates(EndpointContext& context) {
    const int kind = context.body.Int("pkind", 0, PackageKinds - 1);
    // All flags are read before the first write, so a malformed list stores nothing. Buying a slot
    // again in a later period overwrites its row's period instead of adding a row.
    const std::vector<bool> states = context.body.Bools("pakageStates", Packages);
    // The flags are the whole set the client holds: a true buys, a false never gives a package back.
    for (int slot = 0; slot < Packages; ++slot)
        if (states[static_cast<std::size_t>(slot)])
            context.db
                .Prepare("INSERT INTO package_purchases (account_id, package_kind, slot, period) VALUES (?, ?, ?, ?) "
                         "ON CONFLICT (account_id, package_kind, slot) DO UPDATE SET period = excluded.period")
                .Run(context.account, kind, slot, PackagePeriod(context, kind));
    // The reply is read back from the table, so a slot sent as false but already bought this
    // period returns as true.
    return PackageReply(context, kind);
}

} // namespace gameserver
