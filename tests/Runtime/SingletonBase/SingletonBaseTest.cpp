/*
 * Checks a lazily created singleton that is not tied to a game object: creation on first read, one
 * initialization, and what remains after a constructor or initializer throws. The created state is
 * static and is not reset here, so each test has a type of its own and the order of reads within a
 * test matters.
 */
#include "Runtime/SingletonBase/SingletonBase.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Runtime_SingletonBase_SingletonBaseTest {

using KesUtil::SingletonBase::SingletonBase;

namespace {

struct Counted : SingletonBase<Counted> {
    static inline int constructed = 0;
    static inline int initialized = 0;
    Counted* seenInInitialize = nullptr;
    Counted() { ++constructed; }
    void Initialize() override {
        ++initialized;
        // The instance must be recorded before Initialize runs, or this nested read would not
        // return the same object.
        seenInInitialize = Instance();
    }
};

struct FailsToConstruct : SingletonBase<FailsToConstruct> {
    static inline int attempts = 0;
    FailsToConstruct() {
        // Counted before the throw, so a failed attempt shows up too.
        ++attempts;
        throw std::runtime_error("no");
    }
    void Initialize() override {}
};

struct FailsToInitialize : SingletonBase<FailsToInitialize> {
    static inline int initialized = 0;
    void Initialize() override {
        ++initialized;
        throw std::runtime_error("no");
    }
};

struct ReadsItselfWhileConstructed : SingletonBase<ReadsItselfWhileConstructed> {
    static inline bool sawNothing = false;
    // The object is not recorded until its constructor has returned, so a read from inside gives
    // null instead of starting another construction.
    ReadsItselfWhileConstructed() { sawNothing = Instance() == nullptr; }
    void Initialize() override {}
};

} // namespace

TEST(SingletonBaseTest, CreatesOnceAndInitializesOnce) {
    EXPECT_FALSE(Counted::IsInit());
    Counted* first = Counted::Instance();
    EXPECT_TRUE(Counted::IsInit());
    EXPECT_EQ(Counted::Instance(), first);
    EXPECT_EQ(Counted::constructed, 1);
    EXPECT_EQ(Counted::initialized, 1);
    EXPECT_EQ(first->seenInInitialize, first);
}

TEST(SingletonBaseTest, FailedConstructionIsNotRetried) {
    EXPECT_THROW(FailsToConstruct::Instance(), std::runtime_error);
    // The attempt itself marks the type as initialized; later reads return null without throwing.
    EXPECT_TRUE(FailsToConstruct::IsInit());
    EXPECT_EQ(FailsToConstruct::Instance(), nullptr);
    EXPECT_EQ(FailsToConstruct::Instance(), nullptr);
    EXPECT_EQ(FailsToConstruct::attempts, 1);
}

TEST(SingletonBaseTest, FailedInitializeKeepsTheInstance) {
    EXPECT_THROW(FailsToInitialize::Instance(), std::runtime_error);
    // The exception reaches the first caller only. The object was recorded before Initialize
    // threw, so this read returns it, and the count below stays at 1.
    FailsToInitialize* kept = FailsToInitialize::Instance();
    EXPECT_NE(kept, nullptr);
    EXPECT_EQ(FailsToInitialize::Instance(), kept);
    EXPECT_EQ(FailsToInitialize::initialized, 1);
}

TEST(SingletonBaseTest, ReadingInstanceFromTheConstructorDoesNotRecurse) {
    ReadsItselfWhileConstructed* instance = ReadsItselfWhileConstructed::Instance();
    EXPECT_NE(instance, nullptr);
    EXPECT_TRUE(ReadsItselfWhileConstructed::sawNothing);
}

} // namespace Runtime_SingletonBase_SingletonBaseTest
