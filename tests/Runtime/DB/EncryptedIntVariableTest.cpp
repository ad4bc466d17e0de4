/*
 * Checks that the encrypted integer cell can stand in for a plain one: it converts, notifies,
 * compares and writes its text form by the plain value. Nothing here looks at how the value is
 * held in memory.
 */
#include "Runtime/DB/EncryptedIntVariable.h"
#include "Runtime/DB/IntVariable.h"
#include "Runtime/DB/JsonConvertor.h"
#include "Runtime/DB/VariableUtil.h"

#include <gtest/gtest.h>

#include <climits>

namespace Runtime_DB_EncryptedIntVariableTest {

using namespace KesDB;
using namespace KesDB::Variable;

namespace {

TEST(EncryptedIntVariableTest, BehavesLikeAnIntegerVariable) {
    EncryptedIntVariable fresh;
    EXPECT_EQ(fresh.AsInt(), 0);
    EXPECT_EQ(fresh.AsString(), "0");
    EXPECT_FALSE(fresh.AsBool());
    EXPECT_EQ(fresh.Type(), DataType::Int);

    EncryptedIntVariable variable;
    int calls = 0;
    variable.Subscribe([&](IVariableReadOnly&) { ++calls; }, false);
    variable.SetAsBool(true);
    EXPECT_EQ(variable.AsInt(), 1);
    // The two limits of int must survive storing and reading back, as must a negative value.
    for (int value : {-5, INT_MIN, INT_MAX}) {
        variable.SetAsInt(value);
        EXPECT_EQ(variable.AsInt(), value);
    }
    // Parsing takes the leading digits and ignores the rest, and the float below is cut toward
    // zero, so -3.7 becomes -3.
    variable.SetAsString("12px");
    EXPECT_EQ(variable.AsInt(), 12);
    variable.SetAsFloat(-3.7f);
    EXPECT_EQ(variable.AsInt(), -3);
    variable.SetAsIntWithoutNotify(4);
    // One call each for the boolean, the text and the float, plus three from the loop, makes 6.
    // The silent set to 4 adds none.
    EXPECT_EQ(calls, 6);
    EXPECT_EQ(variable.AsIntWithoutNotify(), 4);
}

TEST(EncryptedIntVariableTest, EqualToOtherIntegerCellsByValue) {
    EncryptedIntVariable a(42), b(42);
    IntVariable plain(42);
    EXPECT_TRUE(a.IsEqual(&b));
    // Equality goes by value across both integer cell types, so an encrypted 42 equals a plain 42.
    EXPECT_TRUE(VariableUtil::IsEqual(&a, &plain));
}

TEST(EncryptedIntVariableTest, TextFormIsThePlainNumber) {
    auto& json = KesUtil::Json::JsonConvertor::GetInstance();
    EncryptedIntVariable source(-1234);
    std::string text = json.ToFormattedString(source);
    EXPECT_EQ(text, "-1234");
    EncryptedIntVariable copy;
    int counter = 0;
    copy.BuildVariable(text, counter, json);
    EXPECT_EQ(copy.AsInt(), -1234);
}

} // namespace

} // namespace Runtime_DB_EncryptedIntVariableTest
