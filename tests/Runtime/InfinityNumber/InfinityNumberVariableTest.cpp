/*
 * Checks a number variable that presents itself as a string variable and holds a quantity together
 * with a unit. The expected texts show the scale: the value is the quantity times 1000 to the
 * power of the unit, so quantity 1000 with unit 1 reads "1 M" and 1500 with unit 0 reads "1.500
 * K". The fixture subscribes a recorder that appends the variable's text on every notification,
 * and the tests compare that record with the writes they made. Other tests cover the quoted text
 * form used for saving and the rejection of unreadable text.
 */
#include "Runtime/InfinityNumber/InfinityNumberVariable.h"

#include "Runtime/DB/Exceptions.h"
#include "Runtime/DB/JsonConvertor.h"
#include "Runtime/DB/StringVariable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Runtime_InfinityNumber_InfinityNumberVariableTest {

using KesDB::DataType;
using KesDB::Variable::IVariableReadOnly;
using KesUtil::InfinityNumber::InfinityNumber;
using KesUtil::InfinityNumber::InfinityNumberVariable;
using KesUtil::Json::JsonConvertor;

namespace {

class InfinityNumberVariableTest : public testing::Test {
protected:
    // Subscribing in the constructor body means all the members, including the callback declared
    // last, exist by then. Passing false skips the immediate first call, so the record starts
    // empty.
    InfinityNumberVariableTest() { variable.Subscribe(record, false); }

    InfinityNumberVariable variable{1000, 1};
    std::vector<std::string> heard;
    IVariableReadOnly::ChangedCallback record = [this](IVariableReadOnly& v) { heard.push_back(v.AsString()); };
};

} // namespace

TEST_F(InfinityNumberVariableTest, IsAStringVariable) {
    EXPECT_EQ(variable.Type(), DataType::String);
    EXPECT_EQ(variable.AsVariable(), &variable);
    EXPECT_EQ(variable.AsString(), "1 M");
    EXPECT_EQ(variable.As<InfinityNumberVariable>(), &variable);
}

TEST_F(InfinityNumberVariableTest, NumberConversionsAreNotSupported) {
    // Each operation must throw with this exact message. One that returns normally reaches
    // ADD_FAILURE, which reports the missing error.
    const auto expectNotSupported = [](auto operation) {
        try {
            operation();
            ADD_FAILURE() << "no error";
        } catch (const std::exception& e) {
            EXPECT_STREQ(e.what(), "Not Support");
        }
    };
    expectNotSupported([&] { (void)variable.AsInt(); });
    expectNotSupported([&] { variable.SetAsInt(1); });
    expectNotSupported([&] { (void)variable.AsFloat(); });
    expectNotSupported([&] { variable.SetAsFloat(1.0f); });
    expectNotSupported([&] { (void)variable.AsBool(); });
    expectNotSupported([&] { variable.SetAsBool(true); });
    // The setters are refused before any subscriber is told.
    EXPECT_TRUE(heard.empty());
}

TEST_F(InfinityNumberVariableTest, EveryChangeNotifies) {
    variable.SetAsString("1.500 K");
    EXPECT_EQ(variable.AsString(), "1.500 K");
    // 1500 + 500 gives 2000, read as "2 K", and doubling gives "4 K". Quantity 3000 with unit 3 is
    // 3 times 10 to the 12th, which has the suffix "aa".
    variable.Add(500, 0);
    variable.Multiply(2.0f);
    variable.Set(3000, 3);
    variable.SetByString("7", ' ');
    EXPECT_EQ(heard, (std::vector<std::string>{"1.500 K", "2 K", "4 K", "3 aa", "7"}));
}

TEST_F(InfinityNumberVariableTest, PlainPartWritesDoNotNotify) {
    variable.SetQuantity(5);
    variable.SetUnit(0);
    EXPECT_TRUE(heard.empty());
}

TEST_F(InfinityNumberVariableTest, SetWithoutNotifyKeepsSubscribersQuiet) {
    // Silence lasts for the callback alone. The value still moves from "1 M" to "2 M", and that
    // change is not reported later: the next Add is heard as "3 M".
    variable.SetWithoutNotify([&] { variable.Add(1, 2); });
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(variable.AsString(), "2 M");
    variable.Add(1, 2);
    EXPECT_EQ(heard, std::vector<std::string>{"3 M"});
}

TEST_F(InfinityNumberVariableTest, SubscribeWithFirstCallAndUnsubscribe) {
    std::vector<std::string> other;
    IVariableReadOnly::ChangedCallback listener = [&](IVariableReadOnly& v) { other.push_back(v.AsString()); };
    variable.Subscribe(listener, true);
    EXPECT_EQ(other, std::vector<std::string>{"1 M"});
    variable.Unsubscribe(listener);
    // This Add reaches the fixture's recorder but no longer the removed listener. After the clear
    // below, the second Add reaches neither, so the record stays at one entry.
    variable.Add(1, 2);
    EXPECT_EQ(other.size(), 1u);
    variable.ClearNotifyAndBinding();
    variable.Add(1, 2);
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(InfinityNumberVariableTest, EqualsAStringOfTheSameText) {
    KesDB::Variable::StringVariable same("1 M");
    // 1000 K is the same amount as 1 M, yet it compares unequal because the comparison is between
    // texts.
    KesDB::Variable::StringVariable other("1000 K");
    InfinityNumberVariable twin(1000, 1);
    EXPECT_TRUE(variable.IsEqual(&same));
    EXPECT_FALSE(variable.IsEqual(&other));
    EXPECT_TRUE(variable.IsEqual(&twin));
}

TEST_F(InfinityNumberVariableTest, TextFormIsAQuotedString) {
    std::string text;
    variable.BuildFormattedString(text, JsonConvertor::GetInstance());
    EXPECT_EQ(text, "\"1 M\"");

    InfinityNumberVariable read;
    int counter = 0;
    read.BuildVariable("\"2.250 M\"", counter, JsonConvertor::GetInstance());
    EXPECT_EQ(read.Quantity(), 2250);
    EXPECT_EQ(read.Unit(), 1);
}

TEST_F(InfinityNumberVariableTest, SavedTextPastTheSuffixTableReadsBackTheSame) {
    // 12345 times 1000 to the 60th is 12.345 times 10 to the 183rd, so the exponent replaces a
    // suffix and no digit is lost on the way back.
    InfinityNumberVariable huge(12345, 60);
    std::string text;
    huge.BuildFormattedString(text, JsonConvertor::GetInstance());
    EXPECT_EQ(text, "\"12.345 e183\"");
    InfinityNumberVariable read;
    int counter = 0;
    read.BuildVariable(text, counter, JsonConvertor::GetInstance());
    EXPECT_EQ(read.Quantity(), 12345);
    EXPECT_EQ(read.Unit(), 60);
}

TEST_F(InfinityNumberVariableTest, OperatorsOnVariablesGiveNewPlainNumbers) {
    // 1000 + 500 in unit 1 gives 1500, read as "1.500 M". The result is a separate number, so the
    // left operand keeps its value and its subscribers hear nothing.
    const InfinityNumber sum = variable + InfinityNumberVariable(500, 1);
    EXPECT_EQ(sum.ToString(), "1.500 M");
    EXPECT_EQ(variable.AsString(), "1 M");
    EXPECT_TRUE(heard.empty());
}

TEST_F(InfinityNumberVariableTest, BadTextStoresNothingAndNotifiesNobody) {
    // The suffix is valid but the number part is not, and the exception leaves the old value in
    // place.
    EXPECT_THROW(variable.SetAsString("lots K"), KesDB::FormatException);
    EXPECT_EQ(variable.AsString(), "1 M");
    EXPECT_TRUE(heard.empty());
}

} // namespace Runtime_InfinityNumber_InfinityNumberVariableTest
