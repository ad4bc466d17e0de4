#pragma once

#include <span>
#include <string>
#include <utility>
#include <vector>

// One row of a ranking. A score of -1 means the row holds no score.
class UserScore {
public:
    std::string nickName;
    int rank = 0;
    int score = -1;

    void SetRank(std::string name, int rankValue, int scoreValue) {
        nickName = std::move(name);
        rank = rankValue;
        score = scoreValue;
    }

    // One row of a ranking reply.
    struct Entry {
        std::string nickName;
        int rank = 0;
        int score = -1;
    };
    // Writes a ranking reply into the rows from position 0 on. Every row is first reset to no score,
    // so rows beyond the reply never show an earlier ranking; entries beyond the rows are logged, with
    // the ranking's name, and skipped.
    static void SetRanking(std::span<UserScore> rows, const std::vector<Entry>& entries, const char* rankingName);
};
