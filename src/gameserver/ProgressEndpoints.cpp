/*
 * Stores a player's progress after comparing it with what is already stored. The two setters
 * follow one order: read the stored Progress, use its stage as the lower bound for the new one,
 * check the target, then replace the row. Setters and readers share the reply builders, so both
 * answer in the same form. Daily quests are tied to context.today, achievements and tutorials to
 * the account alone.
 */
#include "gameserver/ProgressEndpoints.h"

#include "common/GameDefine.h"
#include "gameserver/GameTables.h"
#include "gameserver/Limits.h"
#include "gameserver/Refusal.h"

namespace gameserver {

namespace {

struct Progress {
    int progress = 0;
    // The daily state (0 open, 1 cleared, 2 claimed) or the achievement step.
    int stage = 0;
};

// A row from another day does not match and reads as progress 0 and state 0; this is how a quest
// starts anew without any reset step.
Progress StoredQuest(EndpointContext& context, int quest) {
    SqlStatement& read = context.db.Prepare(
        "SELECT progress, state FROM daily_quests WHERE account_id = ? AND quest = ? AND quest_day = ?");
    if (!read.First(context.account, quest, context.today)) return {};
    return {read.Int(0), read.Int(1)};
}

Progress StoredAchievement(EndpointContext& context, int achievement) {
    SqlStatement& read =
        context.db.Prepare("SELECT progress, step FROM achievements WHERE account_id = ? AND achievement = ?");
    if (!read.First(context.account, achievement)) return {};
    return {read.Int(0), read.Int(1)};
}

nlohmann::json QuestReply(int quest, const Progress& stored) {
    return {{"questIndex", quest}, {"nowProgress", stored.progress}, {"progressState", stored.stage}};
}

nlohmann::json AchievementReply(int achievement, const Progress& stored) {
    return {{"achieveIndex", achievement}, {"accumProgress", stored.progress}, {"challengeStage", stored.stage}};
}

} // namespace

nlohmann::json ProgressEndpoints::XmlData(EndpointContext& context) {
    const std::string key = context.body.Text("xmlKey", 64);
    const std::optional<std::string> text = GameTables::TableText(context.services.tablesFolder, key);
    // Refuse always throws, so the text below has a value.
    if (!text) context.body.Refuse("xmlKey", Refusal::Quote(key) + " names no table");
    return {{"xmlKey", key}, {"xmlData", *text}};
}

nlohmann::json ProgressEndpoints::WriteTutorial(EndpointContext& context) {
    const int tutorial = context.body.Int("tutorialIndex", 0, Limits::Tutorials - 1);
    // Writing the same tutorial again changes nothing, so a repeated request gets the same answer.
    context.db
        .Prepare("INSERT INTO tutorials (account_id, tutorial) VALUES (?, ?) ON CONFLICT (account_id, tutorial) DO "
                 "NOTHING")
        .Run(context.account, tutorial);
    return nlohmann::json::object();
}

nlohmann::json ProgressEndpoints::ReadTutorials(EndpointContext& context) {
    nlohmann::json cleared = nlohmann::json::array();
    SqlStatement& read = context.db.Prepare("SELECT tutorial FROM tutorials WHERE account_id = ? ORDER BY tutorial");
    // Binds once and then steps through the rows; an account without tutorials gets an empty
    // array.
    read.BindAll(context.account);
    while (read.Next())
        cleared.push_back(read.Int(0));
    return {{"tutorialIndex", std::move(cleared)}};
}

nlohmann::json ProgressEndpoints::SetDailyQuest(EndpointContext& context) {
    // The range also keeps the quest a valid index for the clear conditions below.
    const int quest = context.body.Int("questIndex", 0, DailyQuests - 1);
    const int progress = context.body.Int("nowProgress", 0, Limits::Progress);
    const Progress stored = StoredQuest(context, quest);
    // The stored state is the lower bound, so it must be read first. A state may jump from 0 to 2
    // in one request if the target is met.
    const int state = context.body.Int("progressState", stored.stage, 2);
    // Tested against the progress sent now, not the stored one: a quest already cleared today is
    // refused if it comes with progress below its target. While the state is 0, progress may also
    // fall.
    if (state > 0 && progress < GameDefine::DailyQuestClearCondition[static_cast<std::size_t>(quest)])
        context.body.Refuse("progressState", "clears a quest below its target");
    // The conflict key leaves out the day, so each quest has one row per account and the first
    // write of a new day overwrites the old one.
    context.db
        .Prepare("INSERT INTO daily_quests (account_id, quest, quest_day, progress, state) VALUES (?, ?, ?, ?, ?) ON "
                 "CONFLICT (account_id, quest) DO UPDATE SET quest_day = excluded.quest_day, progress = "
                 "excluded.progress, state = excluded.state")
        .Run(context.account, quest, context.today, progress, state);
    return QuestReply(quest, {progress, state});
}

nlohmann::json ProgressEndpoints::DailyQuest(EndpointContext& context) {
    const int quest = context.body.Int("questIndex", 0, DailyQuests - 1);
    return QuestReply(quest, StoredQuest(context, quest));
}

nlohmann::json ProgressEndpoints::SetAchievement(EndpointContext& context) {
    const int achievement = context.body.Int("achieveIndex", 0, AchievementCount - 1);
    const int progress = context.body.Int("accumProgress", 0, Limits::Progress);
    const Progress stored = StoredAchievement(context, achievement);
    // Stored step 3 accepts 3 or 4. At step 20 the upper bound stays 20, so only 20 is accepted.
    const int step = context.body.Int("challengeStage", stored.stage, std::min(stored.stage + 1, AchievementSteps));
    // The condition is looked up for the step being left: going from 3 to 4 needs the target of
    // step 3. With the step unchanged no target applies, so progress can be saved between claims,
    // and at the last step no lookup takes place.
    if (step > stored.stage &&
        progress < GameDefine::GetAchieveCondition(static_cast<AchieveMentType>(achievement), stored.stage))
        context.body.Refuse("challengeStage", "climbs a step before its target");
    // The progress sent is the new total and replaces the old one.
    context.db
        .Prepare("INSERT INTO achievements (account_id, achievement, progress, step) VALUES (?, ?, ?, ?) ON CONFLICT "
                 "(account_id, achievement) DO UPDATE SET progress = excluded.progress, step = excluded.step")
        .Run(context.account, achievement, progress, step);
    return AchievementReply(achievement, {progress, step});
}

// An achievement never written answers with progress 0 and step 0, and no row is made for it.
nlohmann::json ProgressEndpoints::Achievement(EndpointContext& context) {
    const int achievement = context.body.Int("achieveIndex", 0, AchievementCount - 1);
    return AchievementReply(achievement, StoredAchievement(context, achievement));
}

} // namespace gameserver
