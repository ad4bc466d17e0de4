#include "common/RowBlock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace common_RowBlockTest {

namespace {

// A record that counts how many of its kind are alive.
struct Counted {
    explicit Counted(int& alive, int value) : alive(alive), value(value) { ++alive; }
    ~Counted() { --alive; }
    int& alive;
    int value;
    // Memory of its own, so a record destroyed twice or never shows in the sanitizers.
    std::string text = std::string(40, 'x');
};

// Each record is destroyed when its last owner lets it go, whether the block's hold ended before
// or after; the block itself goes with the last of them (a block left behind shows as a leak).
TEST(RowBlockTest, RecordsLiveAsLongAsTheirOwnersWhateverTheHold) {
    struct Case {
        int made;
        int letGoDuringTheHold;
    };
    for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{1, 1}, Case{500, 0}, Case{500, 250}, Case{500, 500}}) {
        SCOPED_TRACE(std::to_string(c.made) + " made, " + std::to_string(c.letGoDuringTheHold) + " let go early");
        int alive = 0;
        std::vector<std::shared_ptr<Counted>> records;
        {
            RowBlock::Hold block;
            for (int i = 0; i < c.made; ++i)
                records.push_back((*block).Make<Counted>(alive, i));
            records.erase(records.begin(), records.begin() + c.letGoDuringTheHold);
            EXPECT_EQ(alive, c.made - c.letGoDuringTheHold);
        }
        EXPECT_EQ(alive, c.made - c.letGoDuringTheHold);
        for (std::size_t i = 0; i < records.size(); ++i)
            EXPECT_EQ(records[i]->value, c.letGoDuringTheHold + static_cast<int>(i));
        // A copy held elsewhere keeps its record when the others go.
        std::shared_ptr<Counted> kept = records.empty() ? nullptr : records.back();
        records.clear();
        EXPECT_EQ(alive, kept ? 1 : 0);
        kept.reset();
        EXPECT_EQ(alive, 0);
    }
}

// Records of every size and alignment, arrays included, each in its own room.
TEST(RowBlockTest, RecordsOfAnySizeAreAlignedAndApart) {
    constexpr std::size_t Sizes[] = {0, 1, 7, 3000, 70000, 13};
    RowBlock::Hold block;
    std::vector<std::shared_ptr<char[]>> texts;
    std::vector<std::shared_ptr<long double>> numbers;
    for (std::size_t size : Sizes) {
        texts.push_back((*block).Make<char[]>(size));
        for (std::size_t i = 0; i < size; ++i)
            texts.back()[i] = static_cast<char>('a' + size % 26);
        numbers.push_back((*block).Make<long double>(static_cast<long double>(size)));
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(numbers.back().get()) % alignof(long double), 0u);
    }
    std::size_t at = 0;
    for (std::size_t size : Sizes) {
        for (std::size_t i = 0; i < size; ++i)
            ASSERT_EQ(texts[at][i], static_cast<char>('a' + size % 26));
        EXPECT_EQ(*numbers[at], static_cast<long double>(size));
        ++at;
    }
}

} // namespace

} // namespace common_RowBlockTest
