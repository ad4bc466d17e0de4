/*
 * Fills a fixed set of ranking rows from a server reply, clearing old rows first.
 */
#include "common/UserScore.h"

#include "engine/core/Debug.h"

void UserScore::SetRanking(std::span<UserScore> rows, const std::vector<Entry>& entries, const char* rankingName) {
    for (UserScore& row : rows)
        row = UserScore();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Tested before the write: with 10 rows and 12 entries, ten are written and one error is
        // logged.
        if (i >= rows.size()) {
            engine::Debug::LogError(std::string(rankingName) + ": the reply holds " + std::to_string(entries.size()) +
                                    " rows, only " + std::to_string(rows.size()) + " are shown; the rest is skipped");
            return;
        }
        rows[i].SetRank(entries[i].nickName, entries[i].rank, entries[i].score);
    }
}
