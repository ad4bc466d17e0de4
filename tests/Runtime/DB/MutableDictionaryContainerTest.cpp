/*
 * Exercises a dictionary of named cells that keeps the order in which keys were first added. The
 * tests separate the operations that raise added or removed events from the silent ones, and
 * merging into existing cells from replacing them. They also fix how JSON null, unfinished text
 * and nested objects are handled. Most event checks go through Recorded, which notes the keys it
 * is told about.
 */
#include "Runtime/DB/MutableDictionaryContainer.h"
#include "Runtime/DB/IntVariable.h"
#include "Runtime/DB/StringVariable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Runtime_DB_MutableDictionaryContainerTest {

using namespace KesDB;
using namespace KesDB::Container;
using namespace KesDB::Variable;

namespace {

// The callbacks installed by Watch hold this object and the dictionary by reference, so a Recorded
// must stay in place, uncopied, and both must exist while events can fire.
struct Recorded {
    std::vector<std::string> added, removed;
    void Watch(MutableDictionaryContainer& dictionary) {
        dictionary.SetOnAddedRowActions([this](const std::string& key, const CellPtr&) { added.push_back(key); });
        // Looks the key up during the event itself, so the note tells whether the entry was still
        // there at that moment.
        dictionary.SetOnRemovedRowActions([this, &dictionary](const std::string& key, const CellPtr&) {
            removed.push_back(key + (dictionary.ContainsKey(key) ? " present" : " gone"));
        });
    }
};

// A missing key gives false and no event. Removing b, and then clearing a and c, reports each
// entry before it goes, in dictionary order.
TEST(MutableDictionaryContainerTest, ClearAndRemoveReportEntriesWhileStillPresent) {
    MutableDictionaryContainer dictionary;
    for (const char* key : {"a", "b", "c"})
        dictionary.Add(key, std::make_shared<IntVariable>());
    Recorded recorded;
    recorded.Watch(dictionary);
    EXPECT_FALSE(dictionary.Remove("x"));
    EXPECT_TRUE(dictionary.Remove("b"));
    dictionary.Clear();
    EXPECT_EQ(recorded.removed, (std::vector<std::string>{"b present", "a present", "c present"}));
    EXPECT_EQ(dictionary.Count(), 0);
    EXPECT_TRUE(recorded.added.empty());
}

// Set on a known key swaps the cell but keeps its place, even when the new cell is of another
// kind. An unknown key goes to the end, and a null cell is accepted. Neither raises the added
// event, whereas Add refuses a key that exists.
TEST(MutableDictionaryContainerTest, IndexerSetRaisesNothingAndKeepsPlaces) {
    MutableDictionaryContainer dictionary;
    dictionary.Add("a", std::make_shared<IntVariable>());
    dictionary.Add("b", std::make_shared<IntVariable>());
    Recorded recorded;
    recorded.Watch(dictionary);
    dictionary.Set("a", std::make_shared<StringVariable>("x"));
    dictionary.Set("c", nullptr);
    EXPECT_EQ(dictionary.Keys(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(recorded.added.empty());
    EXPECT_THROW(dictionary.Add("a", nullptr), ArgumentException);
    EXPECT_TRUE(dictionary.Remove(std::string("c")));
}

TEST(MutableDictionaryContainerTest, ParseJsonMergesOrReplaces) {
    MutableDictionaryContainer dictionary;
    auto present = std::make_shared<IntVariable>(1);
    dictionary.Add("p", present);
    dictionary.Add("other", std::make_shared<IntVariable>(2));
    Recorded recorded;
    recorded.Watch(dictionary);
    // With true, the text is merged: p keeps its cell and takes the value 5, new is created and
    // reported as added, and other stays although the text does not name it.
    ASSERT_TRUE(dictionary.ParseJson(R"({"p":5,"new":"n"})", true));
    EXPECT_EQ(dictionary.Get("p"), present);
    EXPECT_EQ(present->AsInt(), 5);
    EXPECT_EQ(recorded.added, (std::vector<std::string>{"new"}));
    EXPECT_TRUE(dictionary.ContainsKey("other"));

    // With false, the old entries give way to those in the text, without a removed event for any
    // of them.
    ASSERT_TRUE(dictionary.ParseJson(R"({"x":1})", false));
    EXPECT_EQ(dictionary.Keys(), (std::vector<std::string>{"x"}));
    EXPECT_TRUE(recorded.removed.empty());
    EXPECT_FALSE(dictionary.ParseJson("[1]", true));
}

// The string for b is never closed. Instead of throwing or returning nothing, the call hands back
// the entries completed before that point, here just a.
TEST(MutableDictionaryContainerTest, CreateFromJsonKeepsWhatWasReadBeforeAFailure) {
    auto dictionary = MutableDictionaryContainer::CreateFromJson(R"({"a":1,"b":"open)");
    EXPECT_EQ(dictionary->Keys(), (std::vector<std::string>{"a"}));
}

// A null in the text keeps its key with a null cell, so callers must check what Get returns.
// Notifying the children passes over it, and writing gives null again.
TEST(MutableDictionaryContainerTest, NullMemberBecomesANoneEntry) {
    auto dictionary = MutableDictionaryContainer::CreateFromJson(R"({"a":null,"b":2})");
    ASSERT_TRUE(dictionary->ContainsKey("a"));
    EXPECT_EQ(dictionary->Get("a"), nullptr);
    dictionary->NotifyChangedWithChild();
    EXPECT_EQ(dictionary->ToString(), R"({"a":null,"b":2})");
}

TEST(MutableDictionaryContainerTest, NotifyWithChildCallsEachVariableInOrder) {
    MutableDictionaryContainer dictionary;
    std::vector<std::string> order;
    for (const char* key : {"a", "b"}) {
        auto cell = std::make_shared<IntVariable>();
        // The key is captured by value because it changes with each turn of the loop, while order
        // is shared by reference.
        cell->Subscribe([&order, key](IVariableReadOnly&) { order.push_back(key); }, false);
        dictionary.Add(key, cell);
    }
    dictionary.NotifyChangedWithChild();
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
}

TEST(MutableDictionaryContainerTest, MergeCopyByAndPathCreation) {
    MutableDictionaryContainer dictionary;
    auto model = MutableDictionaryContainer::CreateFromJson(R"({"a":{"b":1}})");
    // The nested dictionary is copied, not shared: the text is equal but the cells differ, so
    // later changes to the model's cell do not reach this dictionary.
    dictionary.MergeCopyBy(*model);
    EXPECT_EQ(dictionary.ToString(), R"({"a":{"b":1}})");
    EXPECT_NE(dictionary.Get("a"), model->Get("a"));

    // Each name becomes one level of nesting, and the value sits under the last one: x holds y,
    // which holds 3.
    auto path = MutableDictionaryContainer::CreatePathAndValue({"x", "y"}, std::make_shared<IntVariable>(3));
    EXPECT_EQ(path->ToString(), R"({"x":{"y":3}})");
}

} // namespace

} // namespace Runtime_DB_MutableDictionaryContainerTest
