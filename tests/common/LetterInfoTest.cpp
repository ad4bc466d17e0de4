/*
 * Feeds comma-separated reward texts to SetLetter and checks the parsed type, kind and count along
 * with the return value and the error log.
 */
#include "common/LetterInfo.h"
#include "engine/core/Debug.h"

#include <gtest/gtest.h>

namespace common_LetterInfoTest {

namespace {

TEST(LetterInfoTest, TheRewardTextGivesTypeKindAndCount) {
    struct Case {
        std::string text;
        bool read;
        RewardType type;
        int kind;
        int count;
    };
    const std::vector<Case> cases{
        {"0,1,50", true, RewardType::Money, 1, 50},
        {"3,-1,10,99", true, RewardType::Piece, -1, 10}, // fields beyond the third are ignored
        {" 2, 0 ,3", true, RewardType::Tiket, 0, 3},
        {"0,1", false, RewardType::Money, 0, 0},
        {"0,x,5", false, RewardType::Money, 0, 0},
        {"", false, RewardType::Money, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        engine::LogCapture log;
        LetterInfo letter;
        // Start from values that no case expects, so a refused text must be seen to reset the
        // reward to Money, 0, 0 instead of leaving it as it was.
        letter.rewardInfo = RewardInfo(RewardType::Unit, 4, 4);
        EXPECT_EQ(letter.SetLetter(7, "Gift", "For you", c.text, "2026-01-01"), c.read);
        EXPECT_EQ(letter.mailId, 7);
        EXPECT_EQ(letter.rewardValue, c.text);
        EXPECT_EQ(letter.rewardInfo.rewardType, c.type);
        EXPECT_EQ(letter.rewardInfo.rewardKind, c.kind);
        EXPECT_EQ(letter.rewardInfo.rewardCount, c.count);
        EXPECT_EQ(letter.rewardInfo.rewardRandKind, -1);
        // A refused text logs one error naming the mail id, although the id and the raw text are
        // stored all the same.
        EXPECT_EQ(log.Count(engine::LogType::Error, "Mail 7"), c.read ? 0 : 1);
    }
}

} // namespace

} // namespace common_LetterInfoTest
