/*
 * Keeps the scores, rankings, bonus heroes and story progress of the dungeons, and the campaign
 * stage. Apart from the campaign stage, the endpoints at the end pick a Board or Story constant
 * and pass it to a shared function, so the differences between kinds start from that constant.
 * Score records are keyed by account, board and period; the period comes from the server clock,
 * and only the current one can be written. Reward counts and story stages are checked against the
 * stored row so that they do not go back, and the reply to a write is read from the database
 * again.
 */
#include "gameserver/DungeonEndpoints.h"

#include "common/GameDefine.h"
#include "engine/core/RandomGenerator.h"
#include "gameserver/Accounts.h"
#include "gameserver/Limits.h"
#include "gameserver/Refusal.h"

#include <algorithm>
#include <array>
#include <string>

namespace gameserver {

namespace {

// One dungeon record kind: its board number, whether a season or a week numbers its records, and
// its keys. The endless record has no reward rows and no pass.
struct Board {
    int board;
    bool seasonal;
    std::string_view periodKey;
    std::string_view passKey;
    std::string_view rankScoreKey;

    bool HasRewards() const { return !passKey.empty(); }
};

constexpr Board SeasonBoard{0, true, "seasonN", "seasonPass", "seasonScore"};
constexpr Board WeeklyBoard{1, false, "weeklyN", "weeklyPass", "weeklyScore"};
// Endless shares the week's number and period key with the weekly board; the board number alone
// keeps their records apart.
constexpr Board EndlessBoard{2, false, "weeklyN", "", "endressScore"};

struct Record {
    int score = 0;
    int rewardCount = 0;
    int rewardCount2 = 0;
    bool pass = false;
    // Ticks of the moment the score last changed, which settles ties in the rankings.
    std::int64_t scoredAt = 0;
    // Tells a stored score of 0 from no row at all; only a stored record has a place in the
    // ranking.
    bool stored = false;
};

int CurrentPeriod(EndpointContext& context, const Board& board) {
    const ServerClock& clock = context.services.clock;
    return board.seasonal ? clock.Season(context.today).number : clock.Week(context.today).number;
}

Record ReadRecord(EndpointContext& context, const Board& board, int period) {
    SqlStatement& read = context.db.Prepare("SELECT score, reward_count, reward_count2, pass_owned, scored_at FROM "
                                            "dungeon_records WHERE account_id = ? AND board = ? AND period = ?");
    if (!read.First(context.account, board.board, period)) return {};
    return {read.Int(0), read.Int(1), read.Int(2), read.Bool(3), read.Long(4), true};
}

nlohmann::json RecordReply(EndpointContext& context, const Board& board, int period) {
    const Record record = ReadRecord(context, board, period);
    nlohmann::json reply = {{std::string(board.periodKey), period}, {"score", record.score}};
    if (board.HasRewards()) {
        reply["rewardCount"] = record.rewardCount;
        reply["rewardCount2"] = record.rewardCount2;
        reply[std::string(board.passKey)] = record.pass;
    }
    return reply;
}

// Any period from 0 to the current one may be read, and one without a row answers with zeros.
nlohmann::json ReadBoard(EndpointContext& context, const Board& board) {
    return RecordReply(context, board, context.body.Int(board.periodKey, 0, CurrentPeriod(context, board)));
}

nlohmann::json WriteBoard(EndpointContext& context, const Board& board) {
    const int current = CurrentPeriod(context, board);
    // Both bounds are the current period, so a score sent after the season or week has changed is
    // turned down and not counted for the new one.
    const int period = context.body.Int(board.periodKey, current, current);
    const int score = context.body.Int("score", 0, Limits::Score);
    const Record stored = ReadRecord(context, board, period);
    Record next = stored;
    // The endless record is the week's best run; the dungeons' scores are the season's or week's total.
    next.score = board.HasRewards() ? score : std::max(stored.score, score);
    if (board.HasRewards()) {
        const int rows = context.services.tables.dungeonTrackRows;
        // The stored count is the lower bound: with 4 rewards claimed, 4 up to the number of rows
        // is accepted, and 3 is not.
        next.rewardCount = context.body.Int("rewardCount", stored.rewardCount, rows);
        next.rewardCount2 = context.body.Int("rewardCount2", stored.rewardCount2, rows);
        next.pass = stored.pass || context.body.Bool(board.passKey);
        // A pass that arrives in the same request counts, since next.pass is already set. Without
        // one the stored count may be sent again but not raised.
        if (next.rewardCount2 > stored.rewardCount2 && !next.pass)
            context.body.Refuse("rewardCount2", "claims pass rewards without the pass");
    }
    // The time is kept when the score stays the same, so sending it again, or a weaker endless
    // run, does not cost the player the place held in a tie.
    if (!stored.stored || next.score != stored.score) next.scoredAt = context.now.Ticks();
    context.db
        .Prepare("INSERT INTO dungeon_records (account_id, board, period, score, reward_count, reward_count2, "
                 "pass_owned, scored_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT (account_id, board, period) DO "
                 "UPDATE SET score = excluded.score, reward_count = excluded.reward_count, reward_count2 = "
                 "excluded.reward_count2, pass_owned = excluded.pass_owned, scored_at = excluded.scored_at")
        .Run(context.account, board.board, period, next.score, next.rewardCount, next.rewardCount2, next.pass,
             next.scoredAt);
    return RecordReply(context, board, period);
}

// Rankings order a period's records by score, the earlier score first among equals.
constexpr std::string_view RankedRows = "SELECT a.nick_name, r.score FROM dungeon_records r JOIN accounts a ON "
                                        "a.account_id = r.account_id WHERE r.board = ? AND r.period = ? ORDER BY "
                                        "r.score DESC, r.scored_at, r.account_id LIMIT ? OFFSET ?";

// Ranks count on from the offset: offset 39 makes the first row rank 40.
void AddRows(EndpointContext& context, const Board& board, int period, int count, int offset, nlohmann::json& rows) {
    SqlStatement& list = context.db.Prepare(RankedRows);
    list.BindAll(board.board, period, count, offset);
    int rank = offset;
    while (list.Next())
        rows.push_back({{"nickName", list.Text(0)}, {"rank", ++rank}, {std::string(board.rankScoreKey), list.Int(1)}});
}

// Fills the list up to its fixed size with empty rows (score -1), which the ranking screens hide.
void Pad(const Board& board, nlohmann::json& rows, int size) {
    while (static_cast<int>(rows.size()) < size)
        rows.push_back({{"nickName", ""}, {"rank", 0}, {std::string(board.rankScoreKey), -1}});
}

nlohmann::json Ranking(EndpointContext& context, const Board& board) {
    const int period = CurrentPeriod(context, board);
    nlohmann::json top = nlohmann::json::array();
    AddRows(context, board, period, DungeonEndpoints::TopRows, 0, top);
    Pad(board, top, DungeonEndpoints::TopRows);

    nlohmann::json around = nlohmann::json::array();
    const Record own = ReadRecord(context, board, period);
    if (own.stored) {
        // Counts the records ahead of the player under the same order as RankedRows: score, then
        // time, then account. The two must change together, or the rows chosen would not centre on
        // the player.
        SqlStatement& ahead = context.db.Prepare(
            "SELECT COUNT(*) FROM dungeon_records WHERE board = ? AND period = ? AND (score > ? OR (score = ? AND "
            "(scored_at < ? OR (scored_at = ? AND account_id < ?))))");
        ahead.First(board.board, period, own.score, own.score, own.scoredAt, own.scoredAt, context.account);
        const int position = ahead.Int(0);
        SqlStatement& all = context.db.Prepare("SELECT COUNT(*) FROM dungeon_records WHERE board = ? AND period = ?");
        all.First(board.board, period);
        // Take RangeRows as 11 and 50 records: position 2 gives min(-3, 39), raised to 0, and
        // position 48 gives min(43, 39), so ranks 40 to 50 are shown. With fewer than 11 records
        // the list starts at 0.
        const int total = all.Int(0);
        // The player with five rows either side, moved inwards at either end of the ranking.
        const int first =
            std::max(0, std::min(position - DungeonEndpoints::RangeRows / 2, total - DungeonEndpoints::RangeRows));
        AddRows(context, board, period, DungeonEndpoints::RangeRows, first, around);
    }
    Pad(board, around, DungeonEndpoints::RangeRows);
    return {{"topRank", std::move(top)}, {"myRank", std::move(around)}};
}

// The season's or week's three bonus heroes, the same for every player: drawn from the heroes of
// the tables by a generator seeded with the period.
nlohmann::json Bonus(EndpointContext& context, const Board& board) {
    const int period = CurrentPeriod(context, board);
    // A copy, since the draw below swaps entries and must not reorder the tables themselves.
    std::vector<std::int32_t> heroes = context.services.tables.heroes;
    // The unsigned product wraps, which is well defined, and the board number gives season 5 and
    // week 5 different seeds. The order of the hero table matters too: changing it can change the
    // bonuses of a running period.
    engine::RandomGenerator draw(static_cast<std::uint32_t>(period) * 2654435761u +
                                 static_cast<std::uint32_t>(board.board));
    nlohmann::json list = nlohmann::json::array();
    const int count = std::min<int>(DungeonEndpoints::BonusHeroes, static_cast<int>(heroes.size()));
    for (int i = 0; i < count; ++i) {
        // A partial shuffle: position i takes a hero from i onwards, so those drawn before, which
        // lie below i, cannot come up again.
        const int pick = draw.Range(i, static_cast<int>(heroes.size()));
        std::swap(heroes[static_cast<std::size_t>(i)], heroes[static_cast<std::size_t>(pick)]);
        list.push_back({{"index", i},
                        {"unitIndex", heroes[static_cast<std::size_t>(i)]},
                        {"bonusMultiple", GameDefine::bonusMultiple[static_cast<std::size_t>(i)]}});
    }
    return {{"bonusList", std::move(list)}};
}

// One story kind: the reply key, the key prefix of its four stories and their stage counts.
struct Story {
    std::string_view replyKey;
    std::string_view prefix;
    // A pointer to member, so the constants can name a stage list at compile time and SetStory
    // looks it up in the loaded tables.
    std::array<int, GameTables::StoryKinds> GameTables::*stages;

    // The same text is the reply key, the body's dungeonKey and the stored story name: prefix
    // "ip_" and 2 give "ip_2". Changing a prefix would cut players off from their stored progress.
    std::string Key(int story) const { return std::string(prefix) + std::to_string(story); }
};

constexpr Story IPStory{"ipDungeons", "ip_", &GameTables::ipStages};
constexpr Story DestinyStory{"destinyDungeons", "destiny_", &GameTables::destinyStages};

int StoryStage(EndpointContext& context, const Story& story, int index) {
    SqlStatement& read = context.db.Prepare("SELECT stage FROM story_progress WHERE account_id = ? AND story = ?");
    return read.First(context.account, story.Key(index)) ? read.Int(0) : 0;
}

nlohmann::json StoryReply(EndpointContext& context, const Story& story) {
    nlohmann::json stages = nlohmann::json::object();
    for (int i = 0; i < GameTables::StoryKinds; ++i)
        stages[story.Key(i)] = StoryStage(context, story, i);
    return {{std::string(story.replyKey), std::move(stages)}};
}

nlohmann::json SetStory(EndpointContext& context, const Story& story) {
    const std::string key = context.body.Text("dungeonKey", 32);
    int index = 0;
    while (index < GameTables::StoryKinds && story.Key(index) != key)
        ++index;
    // Here index would lie past the end of the stage list, so the lines below must not be reached.
    if (index == GameTables::StoryKinds) context.body.Refuse("dungeonKey", Refusal::Quote(key) + " names no story");
    const int stages = (context.services.tables.*story.stages)[static_cast<std::size_t>(index)];
    // Progress moves forward only, up to the story's last stage.
    const int stage = context.body.Int("stageN", StoryStage(context, story, index), stages);
    context.db
        .Prepare(
            "INSERT INTO story_progress (account_id, story, stage) VALUES (?, ?, ?) ON CONFLICT (account_id, story) "
            "DO UPDATE SET stage = excluded.stage")
        .Run(context.account, key, stage);
    return StoryReply(context, story);
}

constexpr AccountColumn StageColumns[] = {{"nowStage", "campaign_stage", 0}};

} // namespace

nlohmann::json DungeonEndpoints::MainStage(EndpointContext& context) {
    return Accounts::Reply(context, StageColumns);
}

// The client says only that it cleared, and the server adds one to the stored stage; without
// isClear the call is a plain read.
nlohmann::json DungeonEndpoints::ClearMainStage(EndpointContext& context) {
    if (context.body.Bool("isClear")) {
        const std::int64_t stage = Accounts::Read(context, StageColumns)[0];
        // With 50 stages in the campaign, 49 may become 50, and a further clear is refused.
        if (stage >= context.services.tables.campaignStages)
            context.body.Refuse("isClear", "clears past the last campaign stage");
        Accounts::Set(context, "campaign_stage", stage + 1);
    }
    return MainStage(context);
}

nlohmann::json DungeonEndpoints::Endless(EndpointContext& context) {
    return ReadBoard(context, EndlessBoard);
}
nlohmann::json DungeonEndpoints::SetEndless(EndpointContext& context) {
    return WriteBoard(context, EndlessBoard);
}
nlohmann::json DungeonEndpoints::Weekly(EndpointContext& context) {
    return ReadBoard(context, WeeklyBoard);
}
nlohmann::json DungeonEndpoints::SetWeekly(EndpointContext& context) {
    return WriteBoard(context, WeeklyBoard);
}
nlohmann::json DungeonEndpoints::Season(EndpointContext& context) {
    return ReadBoard(context, SeasonBoard);
}
nlohmann::json DungeonEndpoints::SetSeason(EndpointContext& context) {
    return WriteBoard(context, SeasonBoard);
}
nlohmann::json DungeonEndpoints::IPDungeons(EndpointContext& context) {
    return StoryReply(context, IPStory);
}
nlohmann::json DungeonEndpoints::SetIPDungeon(EndpointContext& context) {
    return SetStory(context, IPStory);
}
nlohmann::json DungeonEndpoints::DestinyDungeons(EndpointContext& context) {
    return StoryReply(context, DestinyStory);
}
nlohmann::json DungeonEndpoints::SetDestinyDungeon(EndpointContext& context) {
    return SetStory(context, DestinyStory);
}
// The three rankings differ only in the board, which sets the period and the key of the score.
nlohmann::json DungeonEndpoints::EndlessRank(EndpointContext& context) {
    return Ranking(context, EndlessBoard);
}
nlohmann::json DungeonEndpoints::SeasonRank(EndpointContext& context) {
    return Ranking(context, SeasonBoard);
}
nlohmann::json DungeonEndpoints::WeeklyRank(EndpointContext& context) {
    return Ranking(context, WeeklyBoard);
}
nlohmann::json DungeonEndpoints::SeasonBonus(EndpointContext& context) {
    return Bonus(context, SeasonBoard);
}
nlohmann::json DungeonEndpoints::WeeklyBonus(EndpointContext& context) {
    return Bonus(context, WeeklyBoard);
}

} // namespace gameserver
