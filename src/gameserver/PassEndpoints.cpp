/*
 * Runs three passes through one set of functions, each told by a PassLayout which body keys,
 * stored pass number and tier limit to use. The pass endpoints just pick a layout and hand it on.
 * Purchases go to pass_purchases and track progress to pass_tracks, both kept per account, pass
 * and season. A change first checks the season, then writes, then builds its reply by reading the
 * tables back, so it has the same form as the reply to a read.
 */
#include "gameserver/PassEndpoints.h"

#include "gameserver/GameTables.h"
#include "gameserver/Limits.h"

#include <array>
#include <string>

namespace gameserver {

namespace {

// Where a pass keeps its values in the request and reply bodies. Tracks come in three groups
// (free, paid 1, paid 2) of `passes` tracks each; with one pass the keys carry no pass number.
struct PassLayout {
    // Stored in the pass column of both tables, so a changed number would lose sight of the rows
    // already written.
    int pass;
    // Also the stride in Track and Slot: changing it moves the later groups to other numbers, away
    // from their stored rows.
    int passes;
    std::array<std::string_view, 3> expKeys;
    std::array<std::string_view, 3> countKeys;
    std::array<std::string_view, 2> buyKeys;
    std::array<std::string_view, 2> ownedKeys;
    // A member pointer, so that a layout can be constexpr while the tier count itself is read from
    // the service's tables at each request.
    int GameTables::*tiers;

    // With five passes, prefix "growPassExp1_" and index 3 give "growPassExp1_3". With one pass
    // the prefix is the whole key: the 0 in "battlePassExp0" belongs to the prefix and is not an
    // index.
    std::string Key(std::string_view prefix, int index) const {
        return passes == 1 ? std::string(prefix) : std::string(prefix) + std::to_string(index);
    }
    // Numbers the tracks group by group: with five passes, group 2 and index 3 give 2 * 5 + 3 =
    // 13, out of 0 to 14.
    int Track(int group, int index) const { return group * passes + index; }
    // Paid tracks are bought one by one: slot 0 to passes - 1 for group 1, then group 2.
    int Slot(int group, int index) const { return (group - 1) * passes + index; }
};

constexpr PassLayout BattleLayout{
    0,
    1,
    {"battlePassExpFree", "battlePassExp0", "battlePassExp1"},
    {"rewardCountFree", "rewardCount0", "rewardCount1"},
    {"buyBattlePass0", "buyBattlePass1"},
    {"isBattlePass0", "isBattlePass1"},
    &GameTables::battlePassTiers,
};
constexpr PassLayout GrowLayout{
    1,
    5,
    {"growPassExpFree", "growPassExp1_", "growPassExp2_"},
    {"rewardCountFree", "rewardCount1_", "rewardCount2_"},
    {"buyGrowPass1_", "buyGrowPass2_"},
    {"isGrowPass1_", "isGrowPass2_"},
    &GameTables::levelPassTiers,
};
constexpr PassLayout ChapterLayout{
    2,
    4,
    {"chapterPassExpFree", "chapterPassExp1_", "chapterPassExp2_"},
    {"rewardCountFree", "rewardCount1_", "rewardCount2_"},
    {"buyChapterPass1_", "buyChapterPass2_"},
    {"isChapterPass1_", "isChapterPass2_"},
    &GameTables::chapterPassTiers,
};

// Only the row's presence counts, so the query selects a constant.
bool Owned(EndpointContext& context, const PassLayout& layout, int season, int slot) {
    return context.db
        .Prepare("SELECT 1 FROM pass_purchases WHERE account_id = ? AND pass = ? AND season = ? AND slot = ?")
        .First(context.account, layout.pass, season, slot);
}

// A pass with tabs counts each paid track's claims once over the whole table, in the tab-0 values:
// the track may claim as soon as it is bought on any tab.
bool OwnedOnAnyTab(EndpointContext& context, const PassLayout& layout, int season, int group) {
    // Works because the slots of a group lie side by side: with five passes group 1 has slots 0 to
    // 4 and group 2 has 5 to 9. With one pass the range is a single slot and this equals Owned.
    return context.db
        .Prepare(
            "SELECT 1 FROM pass_purchases WHERE account_id = ? AND pass = ? AND season = ? AND slot BETWEEN ? AND ?")
        .First(context.account, layout.pass, season, layout.Slot(group, 0), layout.Slot(group, layout.passes - 1));
}

nlohmann::json OwnedReply(EndpointContext& context, const PassLayout& layout, int season) {
    nlohmann::json reply = {{"seasonN", season}};
    // Groups start at 1 because the free track has no purchase; the two-entry key arrays are
    // therefore indexed with group - 1.
    for (int group = 1; group <= 2; ++group)
        for (int i = 0; i < layout.passes; ++i)
            reply[layout.Key(layout.ownedKeys[static_cast<std::size_t>(group - 1)], i)] =
                Owned(context, layout, season, layout.Slot(group, i));
    return reply;
}

// A flag that is false leaves an earlier purchase alone, and buying a slot twice keeps the one
// row. The reply lists every paid slot, those bought in earlier requests included. Each buy flag
// must be present in the body, since Bool refuses a missing one.
nlohmann::json Buy(EndpointContext& context, const PassLayout& layout) {
    const int season = PassEndpoints::Season(context, "seasonN", true);
    for (int group = 1; group <= 2; ++group)
        for (int i = 0; i < layout.passes; ++i)
            if (context.body.Bool(layout.Key(layout.buyKeys[static_cast<std::size_t>(group - 1)], i)))
                context.db
                    .Prepare("INSERT INTO pass_purchases (account_id, pass, season, slot) VALUES (?, ?, ?, ?) "
                             "ON CONFLICT (account_id, pass, season, slot) DO NOTHING")
                    .Run(context.account, layout.pass, season, layout.Slot(group, i));
    return OwnedReply(context, layout, season);
}

struct Track {
    int exp = 0;
    int count = 0;
};

// A track without a row reads as 0 exp and 0 claimed tiers, so nothing has to be inserted when a
// season begins. The Int columns follow the order of the SELECT.
Track Stored(EndpointContext& context, const PassLayout& layout, int season, int track) {
    SqlStatement& read = context.db.Prepare(
        "SELECT exp, reward_count FROM pass_tracks WHERE account_id = ? AND pass = ? AND season = ? AND track = ?");
    if (!read.First(context.account, layout.pass, season, track)) return {};
    return {read.Int(0), read.Int(1)};
}

nlohmann::json InfoReply(EndpointContext& context, const PassLayout& layout, int season) {
    nlohmann::json reply = {{"seasonN", season}};
    for (int group = 0; group < 3; ++group)
        for (int i = 0; i < layout.passes; ++i) {
            const Track track = Stored(context, layout, season, layout.Track(group, i));
            reply[layout.Key(layout.expKeys[static_cast<std::size_t>(group)], i)] = track.exp;
            reply[layout.Key(layout.countKeys[static_cast<std::size_t>(group)], i)] = track.count;
        }
    return reply;
}

// Expects exp and count for every track of the pass, unchanged ones too, and checks each pair
// against its stored row before writing it.
nlohmann::json SetInfo(EndpointContext& context, const PassLayout& layout) {
    const int season = PassEndpoints::Season(context, "seasonN", true);
    const int tiers = context.services.tables.*layout.tiers;
    for (int group = 0; group < 3; ++group)
        for (int i = 0; i < layout.passes; ++i) {
            const std::string expKey = layout.Key(layout.expKeys[static_cast<std::size_t>(group)], i);
            const std::string countKey = layout.Key(layout.countKeys[static_cast<std::size_t>(group)], i);
            const int exp = context.body.Int(expKey, 0, Limits::Score);
            const int count = context.body.Int(countKey, 0, tiers);
            const int track = layout.Track(group, i);
            // Must be read before the write below, which replaces the row. With 4 tiers stored, a
            // count of 3 is refused, 4 is accepted, and 5 is accepted on a paid track only if it
            // is owned. Exp has no such floor.
            const Track stored = Stored(context, layout, season, track);
            if (count < stored.count)
                context.body.Refuse(countKey, "goes back from " + std::to_string(stored.count) + " claimed tiers");
            // Asked only when the count grows, so an unbought paid track can be sent along with
            // its count unchanged. The free group never needs a purchase.
            if (group > 0 && count > stored.count && !OwnedOnAnyTab(context, layout, season, group))
                context.body.Refuse(countKey, "claims tiers of a pass not bought");
            // Exp and count are totals that replace the stored ones; nothing is added up here.
            context.db
                .Prepare("INSERT INTO pass_tracks (account_id, pass, season, track, exp, reward_count) "
                         "VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT (account_id, pass, season, track) "
                         "DO UPDATE SET exp = excluded.exp, reward_count = excluded.reward_count")
                .Run(context.account, layout.pass, season, track, exp, count);
        }
    return InfoReply(context, layout, season);
}

nlohmann::json Info(EndpointContext& context, const PassLayout& layout) {
    return InfoReply(context, layout, PassEndpoints::Season(context, "seasonN", false));
}

nlohmann::json OwnedRead(EndpointContext& context, const PassLayout& layout) {
    return OwnedReply(context, layout, PassEndpoints::Season(context, "seasonN", false));
}

} // namespace

// A change passes the current season as both bounds, so one value fits. In season 7 a read accepts
// 0 to 7 and a change only 7; any other number is refused by Int.
int PassEndpoints::Season(EndpointContext& context, std::string_view key, bool change) {
    const int current = context.services.clock.Season(context.today).number;
    return change ? context.body.Int(key, current, current) : context.body.Int(key, 0, current);
}

nlohmann::json PassEndpoints::EventData(EndpointContext& context) {
    // Both periods come from the same context.today, so the season and week in one reply describe
    // the same day.
    const ServerClock::Period season = context.services.clock.Season(context.today);
    const ServerClock::Period week = context.services.clock.Week(context.today);
    return {{"seasonN", season.number}, {"seasonDay", season.day}, {"weeklyN", week.number}, {"weeklyDay", week.day}};
}

nlohmann::json PassEndpoints::BattlePass(EndpointContext& context) {
    return OwnedRead(context, BattleLayout);
}
nlohmann::json PassEndpoints::BuyBattlePass(EndpointContext& context) {
    return Buy(context, BattleLayout);
}
nlohmann::json PassEndpoints::BattlePassInfo(EndpointContext& context) {
    return Info(context, BattleLayout);
}
nlohmann::json PassEndpoints::SetBattlePassInfo(EndpointContext& context) {
    return SetInfo(context, BattleLayout);
}
nlohmann::json PassEndpoints::GrowPass(EndpointContext& context) {
    return OwnedRead(context, GrowLayout);
}
nlohmann::json PassEndpoints::BuyGrowPass(EndpointContext& context) {
    return Buy(context, GrowLayout);
}
nlohmann::json PassEndpoints::GrowPassInfo(EndpointContext& context) {
    return Info(context, GrowLayout);
}
nlohmann::json PassEndpoints::SetGrowPassInfo(EndpointContext& context) {
    return SetInfo(context, GrowLayout);
}
nlohmann::json PassEndpoints::ChapterPass(EndpointContext& context) {
    return OwnedRead(context, ChapterLayout);
}
nlohmann::json PassEndpoints::BuyChapterPass(EndpointContext& context) {
    return Buy(context, ChapterLayout);
}
nlohmann::json PassEndpoints::ChapterPassInfo(EndpointContext& context) {
    return Info(context, ChapterLayout);
}
nlohmann::json PassEndpoints::SetChapterPassInfo(EndpointContext& context) {
    return SetInfo(context, ChapterLayout);
}

} // namespace gameserver
