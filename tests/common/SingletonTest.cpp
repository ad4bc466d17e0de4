/*
 * Checks that Singleton returns one shared object until Clear, after which Instance() gives a
 * fresh one.
 */
#include "common/Singleton.h"

#include <gtest/gtest.h>

namespace common_SingletonTest {

namespace {

class Counter : public Singleton<Counter> {
public:
    int value = 3;
};

TEST(SingletonTest, InstanceExistsOnFirstUseAndStaysTheSame) {
    Counter& first = Counter::Instance();
    first.value = 9;
    EXPECT_EQ(&Counter::Instance(), &first);
    EXPECT_EQ(Counter::Instance().value, 9);
}

TEST(SingletonTest, ClearGivesAFreshInstanceAndLeavesOldReferencesReadable) {
    Counter& before = Counter::Instance();
    before.value = 42;
    before.Clear();
    EXPECT_NE(&Counter::Instance(), &before);
    // 3 is the member's initial value, so the 42 was not carried over.
    EXPECT_EQ(Counter::Instance().value, 3);
    EXPECT_EQ(before.value, 42);
}

} // namespace

} // namespace common_SingletonTest
