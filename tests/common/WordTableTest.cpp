/*
 * Checks that a word table refuses a second entry for a key and owns the text it is given. Texts
 * are copied into blocks, and the words found later must stay intact when the callers' strings are
 * gone, when further blocks are added and when the table is moved.
 */
#include "common/WordTable.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace common_WordTableTest {

namespace {

WordTable::Words Six(std::string_view word) {
    return {word, word, word, word, word, word};
}

TEST(WordTableTest, KeysAreUniqueAndTheFirstWordsStay) {
    WordTable table;
    EXPECT_TRUE(table.empty());
    EXPECT_TRUE(table.Add("Yes", {"kr", "jp", "en", "cn", "tc", "id"}));
    EXPECT_FALSE(table.Add("Yes", Six("other")));
    // The empty text is a key like any other, and look-ups are case-sensitive: "yes" does not find
    // "Yes".
    EXPECT_TRUE(table.Add("", Six("")));
    EXPECT_EQ(table.size(), 2u);
    const WordTable::Words* yes = table.Find("Yes");
    ASSERT_NE(yes, nullptr);
    EXPECT_EQ((*yes)[2], "en");
    EXPECT_EQ((*yes)[5], "id");
    EXPECT_TRUE(table.Contains(""));
    EXPECT_FALSE(table.Contains("yes"));
    EXPECT_EQ(table.Find("No"), nullptr);
}

TEST(WordTableTest, KeepsItsOwnCopiesAcrossBlocksAndMoves) {
    WordTable table;
    // Texts longer than a block and enough of them to fill several blocks.
    const std::string longWord(10000, 'w');
    std::string source = "key";
    EXPECT_TRUE(table.Add(source, Six(longWord)));
    // The strings for key and words are temporaries that die at the end of this statement, so
    // views of them would dangle; Add has to copy.
    for (int i = 0; i < 2000; ++i)
        EXPECT_TRUE(table.Add("k" + std::to_string(i), Six("word" + std::to_string(i))));
    // If the table had kept a view of the first key instead of a copy, this assignment would
    // change it and "key" would no longer be found.
    source = "changed";
    WordTable moved = std::move(table);
    ASSERT_TRUE(moved.Contains("key"));
    EXPECT_EQ((*moved.Find("key"))[0], longWord);
    // The step of 499 samples keys 0, 499, 998, 1497 and 1996, spread from the first words to
    // nearly the last.
    for (int i = 0; i < 2000; i += 499)
        EXPECT_EQ((*moved.Find("k" + std::to_string(i)))[3], "word" + std::to_string(i));
    // A refused duplicate takes no room from the words stored after it.
    EXPECT_FALSE(moved.Add("k7", Six("x")));
    EXPECT_TRUE(moved.Add("after", Six("y")));
    EXPECT_EQ((*moved.Find("k7"))[0], "word7");
    EXPECT_EQ((*moved.Find("after"))[0], "y");
}

} // namespace

} // namespace common_WordTableTest
