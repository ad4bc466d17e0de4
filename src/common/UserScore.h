#pragma once

#include <cstdint>
#include <string>

// One row of a ranking; a score of -1 marks an empty row.
class UserScore {
public:
    std::string nickName;
    std::int32_t rank = 0;
    std::int32_t score = -1;

    const std::string& NickName() const { return nickName; }
    std::int32_t Rank() const { return rank; }
    std::int32_t Score() const { return score; }

    void SetRank(std::string name, std::int32_t newRank, std::int32_t newScore) {
        nickName = std::move(name);
        rank = newRank;
        score = newScore;
    }
};
