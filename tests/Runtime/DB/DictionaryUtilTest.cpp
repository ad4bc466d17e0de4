/*
 * Checks the helpers that walk nested dictionaries by key path: listing, finding, setting,
 * removing and pruning, followed by merging and diffing two trees. Trees are built from text,
 * changed or compared, and mostly checked by their text form. Pointer comparisons show where a
 * result shares cells with its source and where it holds new containers. This sharing matters to
 * callers, since a change to a shared cell is seen from both trees.
 */
#include "Runtime/DB/DictionaryUtil.h"
#include "Runtime/DB/IntVariable.h"
#include "Runtime/DB/MutableDictionaryContainer.h"
#include "Runtime/DB/MutableListContainer.h"
#include "Runtime/DB/RecordContainer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Runtime_DB_DictionaryUtilTest {

using namespace KesDB;
using namespace KesDB::Container;
using namespace KesDB::Variable;

namespace {

using Dictionary = MutableDictionaryContainer;

std::shared_ptr<Dictionary> Parse(const std::string& text) {
    return Dictionary::CreateFromJson(text);
}

// a, b {c, d {e}}, f
std::shared_ptr<Dictionary> Tree() {
    // Each call parses a new tree, so a test can change its own and compare it with an untouched
    // one.
    return Parse(R"({"a":1,"b":{"c":2,"d":{"e":3}},"f":4})");
}

TEST(DictionaryUtilTest, KeyPathsDepthFirst) {
    // A container's own key comes before the paths below it, so "b" precedes "b.c", and the whole
    // branch is listed before "f".
    EXPECT_EQ(DictionaryUtil::GetKeyPathList(*Tree(), '.'),
              (std::vector<std::string>{"a", "b", "b.c", "b.d", "b.d.e", "f"}));
}

TEST(DictionaryUtilTest, RemoveByKeyPath) {
    auto tree = Tree();
    // The path breaks at "x", so nothing is removed and the result is false. An empty path names
    // no entry and is answered the same way.
    EXPECT_FALSE(DictionaryUtil::RemoveByKeyPath(*tree, {"b", "x", "e"}));
    EXPECT_FALSE(DictionaryUtil::RemoveByKeyPath(*tree, {}));
    auto b = std::dynamic_pointer_cast<Dictionary>(tree->Get("b"));
    int removed = 0;
    // The callback sits on the inner dictionary because that is the container that loses the key
    // "c".
    b->SetOnRemovedRowActions([&](const std::string& key, const CellPtr&) {
        ++removed;
        EXPECT_EQ(key, "c");
    });
    EXPECT_TRUE(DictionaryUtil::RemoveByKeyPath(*tree, {"b", "c"}));
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(tree->ToString(), R"({"a":1,"b":{"d":{"e":3}},"f":4})");
}

TEST(DictionaryUtilTest, FindValueLeavesTheTreeAlone) {
    auto tree = Tree();
    EXPECT_EQ(DictionaryUtil::FindValue(*tree, {"b", "d", "e"})->AsVariable()->AsInt(), 3);
    // An empty path gives null, while a path with an unknown key throws. The final comparison with
    // a new tree shows that neither lookup created a level.
    EXPECT_EQ(DictionaryUtil::FindValue(*tree, {}), nullptr);
    EXPECT_THROW(DictionaryUtil::FindValue(*tree, {"b", "x"}), KeyNotFoundException);
    EXPECT_EQ(tree->ToString(), Tree()->ToString());
}

TEST(DictionaryUtilTest, SetValueByKeyPathCreatesLevelsWithoutCallbacks) {
    Dictionary root;
    int added = 0;
    root.SetOnAddedRowActions([&](const std::string&, const CellPtr&) { ++added; });
    // The levels "a" and "b" don't exist yet and are created with the type given as template
    // argument. The added callback of the root stays silent, even though the root gains a key.
    DictionaryUtil::SetValueByKeyPath<Dictionary>(root, std::make_shared<IntVariable>(9), {"a", "b", "c"});
    EXPECT_EQ(root.ToString(), R"({"a":{"b":{"c":9}}})");
    EXPECT_EQ(added, 0);
    auto leaf = Parse(R"({"a":1})");
    // Here "a" holds a number, so the path can't go down through it and the call fails.
    EXPECT_ANY_THROW(DictionaryUtil::SetValueByKeyPath<Dictionary>(*leaf, nullptr, {"a", "b"}));
}

TEST(DictionaryUtilTest, RemoveAllExceptAtPrunesAlongThePath) {
    auto tree = Tree();
    // The root keeps only "b", and "b" keeps only "d". Whatever lies below the end of the path
    // stays, which is why "e" survives.
    DictionaryUtil::RemoveAllExceptAt(*tree, {"b", "d"});
    EXPECT_EQ(tree->ToString(), R"({"b":{"d":{"e":3}}})");

    Dictionary withRecord;
    auto record = std::make_shared<RecordContainer>(std::vector<std::pair<std::string, CellPtr>>{
        {"x", std::make_shared<IntVariable>(1)}, {"y", std::make_shared<IntVariable>(2)}});
    withRecord.Add("r", record);
    withRecord.Add("other", std::make_shared<IntVariable>());
    // Pruning works on dictionary levels: "other" is removed from the outer one, but the record
    // keeps its column "y" although the path names "x".
    DictionaryUtil::RemoveAllExceptAt(withRecord, {"r", "x"});
    EXPECT_EQ(withRecord.ToString(), R"({"r":{"x":1,"y":2}})");
    EXPECT_THROW(DictionaryUtil::RemoveAllExceptAt(*Tree(), {"missing"}), KeyNotFoundException);
}

TEST(DictionaryUtilTest, UpdateExistingFieldsSharesTheNewCells) {
    auto tree = Parse(R"({"a":1,"b":{"c":2,"x":3}})");
    auto update = Parse(R"({"b":{"c":5},"z":6})");
    // Only keys found in both trees are touched: c goes from 2 to 5, a and x keep their values,
    // and z is not added. The tree takes over the cell of the update itself, so both trees share
    // it afterwards.
    DictionaryUtil::UpdateExistingFields(*tree, *update);
    EXPECT_EQ(tree->ToString(), R"({"a":1,"b":{"c":5,"x":3}})");
    auto innerTree = std::dynamic_pointer_cast<Dictionary>(tree->Get("b"));
    auto innerUpdate = std::dynamic_pointer_cast<Dictionary>(update->Get("b"));
    EXPECT_EQ(innerTree->Get("c"), innerUpdate->Get("c"));
}

TEST(DictionaryUtilTest, AreKeysEqualComparesTopLevelKeysOnly) {
    // Neither the order of the keys nor the content below the top level counts. A null dictionary
    // is not equal even to an empty one.
    EXPECT_TRUE(DictionaryUtil::AreKeysEqual(Parse(R"({"a":1,"b":{"x":1}})").get(), Parse(R"({"b":2,"a":3})").get()));
    EXPECT_FALSE(DictionaryUtil::AreKeysEqual(Parse(R"({"a":1})").get(), Parse(R"({"a":1,"b":2})").get()));
    EXPECT_FALSE(DictionaryUtil::AreKeysEqual(nullptr, Parse("{}").get()));
}

TEST(DictionaryUtilTest, DiffFollowsEveryChangedLevelAtDepthZero) {
    auto origin = Parse(R"({"a":1,"b":{"c":2,"d":3}})");
    auto target = Parse(R"({"a":1,"b":{"c":5,"d":3},"e":4})");
    // The result holds what is new or different in the target: c, which went from 2 to 5, and e.
    // The level "b" is a new container, so the target keeps its own b, but the cells inside come
    // from the target by pointer.
    auto diff = DictionaryUtil::GetDiff<Dictionary>(*origin, *target, 0);
    EXPECT_EQ(diff->ToString(), R"({"b":{"c":5},"e":4})");
    auto targetB = std::dynamic_pointer_cast<Dictionary>(target->Get("b"));
    auto diffB = std::dynamic_pointer_cast<Dictionary>(diff->Get("b"));
    EXPECT_NE(diffB, targetB);
    EXPECT_EQ(diffB->Get("c"), targetB->Get("c"));
    EXPECT_EQ(diff->Get("e"), target->Get("e"));
}

TEST(DictionaryUtilTest, DiffDepthDecidesWhereWholeLevelsAreTaken) {
    auto origin = Parse(R"({"b":{"c":{"x":1,"y":2}}})");
    auto target = Parse(R"({"b":{"c":{"x":9,"y":2}}})");
    // Depth 1 opens "b" and takes the changed "c" below it whole, with the unchanged y and as the
    // target's own object. Depth 0 sets no such limit, so the walk goes on down and keeps just x.
    auto shallow = DictionaryUtil::GetDiff<Dictionary>(*origin, *target, 1);
    EXPECT_EQ(shallow->ToString(), R"({"b":{"c":{"x":9,"y":2}}})");
    auto targetB = std::dynamic_pointer_cast<Dictionary>(target->Get("b"));
    auto shallowB = std::dynamic_pointer_cast<Dictionary>(shallow->Get("b"));
    EXPECT_NE(shallowB, targetB);
    EXPECT_EQ(shallowB->Get("c"), targetB->Get("c"));
    auto deep = DictionaryUtil::GetDiff<Dictionary>(*origin, *target, 0);
    EXPECT_EQ(deep->ToString(), R"({"b":{"c":{"x":9}}})");
}

TEST(DictionaryUtilTest, DiffReportsNoRemovalsAndTakesChangedListsWhole) {
    auto origin = Parse(R"({"gone":1,"list":[1,2],"same":[3]})");
    auto target = Parse(R"({"list":[1,2,3],"same":[3]})");
    auto list = std::dynamic_pointer_cast<MutableListContainer>(target->Get("list"));
    int cleared = 0;
    list->SubscribeOnClearedValueActions([&] { ++cleared; });
    // Keys that the target lacks are not reported, and equal lists are left out. The changed list
    // is taken as the target's own object, complete with its old items. Its cleared callback runs
    // once during the diff although its content stays the same, so subscribers must expect that
    // call.
    auto diff = DictionaryUtil::GetDiff<Dictionary>(*origin, *target, 0);
    EXPECT_EQ(diff->Keys(), (std::vector<std::string>{"list"}));
    EXPECT_EQ(diff->Get("list"), list);
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(list->ToString(), "[1,2,3]");
}

TEST(DictionaryUtilTest, DiffOfMismatchedShapesFails) {
    // A number against a filled object, or null against a number, throws. A number against an
    // empty object doesn't: there is nothing inside to compare, and the diff comes back empty.
    EXPECT_ANY_THROW(DictionaryUtil::GetDiff<Dictionary>(*Parse(R"({"a":1})"), *Parse(R"({"a":{"b":1}})"), 0));
    EXPECT_ANY_THROW(DictionaryUtil::GetDiff<Dictionary>(*Parse(R"({"a":null})"), *Parse(R"({"a":1})"), 0));
    auto empty = DictionaryUtil::GetDiff<Dictionary>(*Parse(R"({"a":1})"), *Parse(R"({"a":{}})"), 0);
    EXPECT_EQ(empty->Count(), 0);
}

} // namespace

} // namespace Runtime_DB_DictionaryUtilTest
