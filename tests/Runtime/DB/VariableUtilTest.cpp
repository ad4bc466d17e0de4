/*
 * Checks two helpers for code that holds database values in slots. SetVariableProperty puts a new
 * variable or list into a slot and moves the given callbacks from the old object to the new one,
 * so listeners follow the slot. IsEqual compares two cells by content and accepts null pointers.
 */
#include "Runtime/DB/VariableUtil.h"
#include "Runtime/DB/IntVariable.h"
#include "Runtime/DB/ListContainer.h"
#include "Runtime/DB/MutableDictionaryContainer.h"
#include "Runtime/DB/StringVariable.h"

#include <gtest/gtest.h>

#include <memory>

namespace Runtime_DB_VariableUtilTest {

using namespace KesDB;
using namespace KesDB::Container;
using namespace KesDB::Variable;

namespace {

TEST(VariableUtilTest, SetVariablePropertyMovesTheCallbacksAndNotifiesTheNewVariable) {
    std::shared_ptr<IVariable> slot = std::make_shared<IntVariable>(1);
    // A second pointer keeps the replaced variable alive, so the test can notify it later and see
    // that nobody listens.
    auto old = slot;
    int calls = 0;
    IVariableReadOnly::ChangedCallback callback([&](IVariableReadOnly&) { ++calls; });
    slot->Subscribe(callback, false);
    auto replacement = std::make_shared<IntVariable>(2);
    VariableUtil::SetVariableProperty(slot, replacement, callback);
    EXPECT_EQ(slot, replacement);
    // The swap itself notifies once, so listeners learn of the new value without a separate
    // change.
    EXPECT_EQ(calls, 1);
    old->NotifyChanged();
    EXPECT_EQ(calls, 1);
    replacement->SetAsInt(3);
    EXPECT_EQ(calls, 2);

    std::shared_ptr<IVariable> empty;
    // An empty slot has no old variable to unsubscribe from; it is simply filled.
    VariableUtil::SetVariableProperty(empty, std::make_shared<IntVariable>(),
                                      std::vector<IVariableReadOnly::ChangedCallback>{});
    EXPECT_NE(empty, nullptr);
}

TEST(VariableUtilTest, SetVariablePropertyMovesListEvents) {
    using IntList = ListContainer<IntVariable>;
    auto first = std::make_shared<IntList>();
    std::shared_ptr<IntList> slot = first;
    int added = 0, cleared = 0;
    IntList::ElementCallback onAdded([&](const std::shared_ptr<IntVariable>&) { ++added; });
    IntList::ClearedCallback onCleared([&] { ++cleared; });
    first->SubscribeOnAddedValueActions(onAdded);
    first->SubscribeOnClearedValueActions(onCleared);
    // Unlike the variable swap above, this one raises no event: the counts of 1 below come from
    // the new list alone, and the old list's Add and Clear go unheard.
    VariableUtil::SetVariableProperty(slot, std::make_shared<IntList>(), onAdded, onCleared);
    first->Add(std::make_shared<IntVariable>());
    first->Clear();
    slot->Add(std::make_shared<IntVariable>());
    slot->Clear();
    EXPECT_EQ(added, 1);
    EXPECT_EQ(cleared, 1);
}

TEST(VariableUtilTest, CellsAreEqualWhenTheirTextsAre) {
    auto a = MutableDictionaryContainer::CreateFromJson(R"({"x":[1,"b"]})");
    auto b = MutableDictionaryContainer::CreateFromJson(R"({"x":[1,"b"]})");
    auto c = MutableDictionaryContainer::CreateFromJson(R"({"x":[1,"c"]})");
    // The two dictionaries are separate objects, so equality here cannot come from comparing
    // addresses. The cast selects the overload for IDataBase pointers.
    EXPECT_TRUE(VariableUtil::IsEqual(static_cast<const IDataBase*>(a.get()), b.get()));
    EXPECT_FALSE(VariableUtil::IsEqual(static_cast<const IDataBase*>(a.get()), c.get()));
    EXPECT_TRUE(VariableUtil::IsEqual(static_cast<const IDataBase*>(nullptr), nullptr));
    EXPECT_FALSE(VariableUtil::IsEqual(static_cast<const IDataBase*>(a.get()), nullptr));
    IntVariable number(12);
    StringVariable text("12");
    // The number 12 and the string "12" hold the same digits but are different cells.
    EXPECT_FALSE(VariableUtil::IsEqual(static_cast<const IDataBase*>(&number), &text));
}

} // namespace

} // namespace Runtime_DB_VariableUtilTest
