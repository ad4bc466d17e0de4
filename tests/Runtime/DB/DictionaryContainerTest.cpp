/*
 * Checks a dictionary whose values share one variable type: which changes run the row callbacks,
 * how parsing treats cells that are already present, and how a notification reaches the children.
 * Callbacks append to a list or raise a counter, so the tests can check both how often they run
 * and in what order.
 */
#include "Runtime/DB/DictionaryContainer.h"
#include "Runtime/DB/IntVariable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Runtime_DB_DictionaryContainerTest {

using namespace KesDB;
using namespace KesDB::Container;
using namespace KesDB::Variable;

namespace {

using IntDictionary = DictionaryContainer<IntVariable>;
using IntPtr = std::shared_ptr<IntVariable>;

TEST(DictionaryContainerTest, AddedAndRemovedCallbacks) {
    IntDictionary dictionary;
    std::vector<std::string> events;
    dictionary.SetOnAddedRowActions([&](const std::string& key, const IntPtr&) { events.push_back("+" + key); });
    dictionary.SetOnRemovedRowActions([&](const std::string& key, const IntPtr&) { events.push_back("-" + key); });
    auto cell = std::make_shared<IntVariable>();
    // Set stores the cell silently, so "+set" is missing from the expected events. Removing that
    // cell is still reported, and Clear reports the one that is left. The refused second Add of
    // "added" leaves no event.
    dictionary.Set("set", cell);
    dictionary.Add("added", std::make_shared<IntVariable>());
    EXPECT_THROW(dictionary.Add("added", std::make_shared<IntVariable>()), ArgumentException);
    EXPECT_FALSE(dictionary.Remove("missing"));
    EXPECT_TRUE(dictionary.Remove("set"));
    dictionary.Clear();
    EXPECT_EQ(events, (std::vector<std::string>{"+added", "-set", "-added"}));
    EXPECT_THROW(dictionary.Get("x"), KeyNotFoundException);
}

TEST(DictionaryContainerTest, ParseJsonMakesNewCellsOfItsTypeAndUpdatesPresentOnes) {
    IntDictionary dictionary;
    auto present = std::make_shared<IntVariable>(1);
    dictionary.Add("x", present);
    dictionary.Add("y", std::make_shared<IntVariable>(2));
    int added = 0;
    dictionary.SetOnAddedRowActions([&](const std::string&, const IntPtr&) { ++added; });
    // With true the text is merged in: x keeps its cell, which goes from 1 to 5, and z gets a new
    // cell that turns the text "7" into the number 7. One added event results, for z.
    ASSERT_TRUE(dictionary.ParseJson(R"({"x":5,"z":"7"})", true));
    EXPECT_EQ(dictionary.Get("x"), present);
    EXPECT_EQ(present->AsInt(), 5);
    EXPECT_EQ(dictionary.Get("z")->AsInt(), 7);
    EXPECT_EQ(added, 1);
    // With false, keys that the text doesn't name are dropped, so only x is left. Valid text that
    // is not an object, such as a bare 1, makes the call return false.
    ASSERT_TRUE(dictionary.ParseJson(R"({"x":1})", false));
    EXPECT_EQ(dictionary.Keys(), (std::vector<std::string>{"x"}));
    EXPECT_FALSE(dictionary.ParseJson("1", true));
}

TEST(DictionaryContainerTest, NotifyWithChildCallsEveryVariableOnce) {
    IntDictionary dictionary;
    int calls = 0;
    for (const char* key : {"a", "b"}) {
        auto cell = std::make_shared<IntVariable>();
        // Passing false avoids a call at subscription time, so both counted calls come from
        // NotifyChangedWithChild.
        cell->Subscribe([&](IVariableReadOnly&) { ++calls; }, false);
        dictionary.Add(key, cell);
    }
    dictionary.NotifyChangedWithChild();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(dictionary.ToString(), R"({"a":0,"b":0})");
}

} // namespace

} // namespace Runtime_DB_DictionaryContainerTest
