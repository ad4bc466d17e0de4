/*
 * Pins down how int, float, bool, string and function-bound variables turn text and other kinds
 * into their own value, when they call subscribers and how they compare. Text setters either store
 * a converted value or throw FormatException and leave the old value in place. Tests that depend
 * on number formats share a fixture that switches the process-wide current culture before the body
 * and puts the invariant one back afterwards. The remaining tests cover change detection,
 * filtering, bound functions, equality and casts, and run once.
 */
#include "Runtime/DB/BoolVariable.h"
#include "Runtime/DB/Exceptions.h"
#include "Runtime/DB/FloatVariable.h"
#include "Runtime/DB/FloatVariableWithSetter.h"
#include "Runtime/DB/IntVariable.h"
#include "Runtime/DB/StringVariable.h"
#include "Runtime/DB/VariableUtil.h"
#include "Runtime/DB/VirtualVariable.h"

#include "engine/core/Culture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Runtime_DB_ScalarVariableTest {

using namespace KesDB::Variable;
using KesDB::DataType;
using KesDB::FormatException;

namespace {

// The conversions run under the invariant culture and under one with "," as decimal mark: only
// those that the rules give to the current culture may differ.
class ScalarVariableCultureTest : public ::testing::TestWithParam<bool> {
protected:
    // The parameter picks the culture: false gives the invariant one, true a culture with "," as
    // decimal mark and "." as group mark. It must be set before a test converts any text.
    void SetUp() override {
        engine::Culture::SetCurrent(Comma() ? engine::Culture::Make("de-DE", ',', '.') : engine::Culture::Invariant());
    }
    // The current culture outlives the fixture, so without this reset a later test could run with
    // the comma culture.
    void TearDown() override { engine::Culture::SetCurrent(engine::Culture::Invariant()); }
    static bool Comma() { return GetParam(); }
};

INSTANTIATE_TEST_SUITE_P(Cultures, ScalarVariableCultureTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "CommaDecimalMark" : "Invariant"; });

// An int accepts text that is not a clean number: other characters are dropped and a fraction is
// cut towards zero. So "12px" gives 12, "1,234" gives 1234 and "-3.9" gives -3. An exponent is not
// understood: "1e5" loses its "e" and becomes 15. The results are the same in both cultures.
TEST_P(ScalarVariableCultureTest, IntTextSetterIsLenient) {
    struct Case {
        const char* text;
        int expected;
    };
    const Case cases[] = {
        {"12", 12}, {" 7 ", 7}, {"3.9", 3}, {"-3.9", -3}, {"12px", 12}, {"1,234", 1234}, {"1e5", 15}, {"+1.5", 1},
    };
    for (const auto& c : cases) {
        IntVariable variable;
        int calls = 0;
        // With false as second argument the subscriber is not called on subscribing, so the count
        // of 1 below comes from the setter alone.
        variable.Subscribe([&](IVariableReadOnly&) { ++calls; }, false);
        variable.SetAsString(c.text);
        EXPECT_EQ(variable.AsInt(), c.expected) << c.text;
        EXPECT_EQ(calls, 1) << c.text;
    }
}

// Text without a digit leaves nothing to read. The setter must throw before it stores or notifies,
// hence the old 5 and zero calls.
TEST_P(ScalarVariableCultureTest, UnparsableIntTextRaisesAndKeepsTheValue) {
    IntVariable variable(5);
    int calls = 0;
    variable.Subscribe([&](IVariableReadOnly&) { ++calls; }, false);
    EXPECT_THROW(variable.SetAsString("abc"), FormatException);
    EXPECT_EQ(variable.AsInt(), 5);
    EXPECT_EQ(calls, 0);
}

// Float text uses "." as decimal mark even in the comma culture. Text that does not parse as it
// stands is tried again without the foreign characters, which is how "1.5f" still gives 1.5.
TEST_P(ScalarVariableCultureTest, FloatTextReadsInvariantAndFallsBackToStrippedText) {
    struct Case {
        const char* text;
        float expected;
    };
    const Case cases[] = {{"1.5", 1.5f}, {"1.5f", 1.5f}, {" 2.25 ", 2.25f}, {"1,000.5", 1000.5f}, {"-.5", -0.5f}};
    for (const auto& c : cases) {
        FloatVariable variable;
        variable.SetAsString(c.text);
        EXPECT_FLOAT_EQ(variable.AsFloat(), c.expected) << c.text;
    }
    FloatVariable variable(2.0f);
    EXPECT_THROW(variable.SetAsString("abc"), FormatException);
    EXPECT_FLOAT_EQ(variable.AsFloat(), 2.0f);
}

// Longer values are rounded to seven digits: 12345678 becomes 1.234568E+07, while 1234567 fits and
// stays plain. Small values change to exponent form between 0.0001 and 0.00001. The mark stays "."
// in both cultures.
TEST_P(ScalarVariableCultureTest, FloatTextHasAtMostSevenSignificantDigits) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {0.1f, "0.1"},       {100.0f, "100"},         {0.5f, "0.5"},
        {1e20f, "1E+20"},    {1.0f / 3, "0.3333333"}, {0.00001f, "1E-05"},
        {0.0001f, "0.0001"}, {1234567.0f, "1234567"}, {12345678.0f, "1.234568E+07"},
        {-2.5f, "-2.5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FloatVariable(c.value).AsString(), c.text) << c.value;
}

TEST_P(ScalarVariableCultureTest, ConversionsBetweenKinds) {
    IntVariable integer(-7);
    EXPECT_FLOAT_EQ(integer.AsFloat(), -7.0f);
    EXPECT_TRUE(integer.AsBool());
    EXPECT_EQ(integer.AsString(), "-7");
    // Float to int cuts towards zero, so -2.9 becomes -2 and not -3.
    integer.SetAsFloat(-2.9f);
    EXPECT_EQ(integer.AsInt(), -2);
    integer.SetAsBool(true);
    EXPECT_EQ(integer.AsInt(), 1);

    FloatVariable real(2.75f);
    EXPECT_EQ(real.AsInt(), 2);
    EXPECT_TRUE(real.AsBool());
    // NaN differs from zero, so it reads as true; a test such as "greater than zero" would give
    // false here.
    real.SetAsFloat(std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(real.AsBool());

    BoolVariable flag;
    EXPECT_EQ(flag.AsString(), "false");
    flag.SetAsFloat(std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(flag.AsBool());
    flag.SetAsInt(0);
    EXPECT_EQ(flag.AsInt(), 0);
    EXPECT_FLOAT_EQ(flag.AsFloat(), 0.0f);
}

// Case and surrounding blanks are ignored on input, and the output is lower case. Numbers are
// refused as text although SetAsInt takes them, and the refused "1" leaves the flag true.
TEST_P(ScalarVariableCultureTest, BoolTextAcceptsOnlyTheTwoWords) {
    BoolVariable flag;
    flag.SetAsString(" TRUE ");
    EXPECT_TRUE(flag.AsBool());
    EXPECT_EQ(flag.AsString(), "true");
    EXPECT_THROW(flag.SetAsString("1"), FormatException);
    EXPECT_TRUE(flag.AsBool());
}

TEST(ScalarVariableTest, SetValueIfChangedNotifiesOnlyOnChange) {
    BoolVariable flag(true);
    int calls = 0;
    flag.Subscribe([&](IVariableReadOnly&) { ++calls; }, false);
    // Setting the value it already has must stay silent; the change to false then brings the count
    // to exactly one.
    flag.SetValueIfChagned(true);
    EXPECT_EQ(calls, 0);
    flag.SetValueIfChagned(false);
    EXPECT_EQ(calls, 1);
}

// A string variable parses when it is read, so bad text throws from AsInt or AsFloat and not on
// storing. Reading is stricter than the int setter: "12.5" is refused as an int instead of being
// cut to 12. Text that is no bool word, such as "yes", reads as false without throwing.
TEST_P(ScalarVariableCultureTest, StringNumberTextFollowsTheCurrentCulture) {
    EXPECT_TRUE(StringVariable("True").AsBool());
    EXPECT_FALSE(StringVariable("yes").AsBool());
    EXPECT_EQ(StringVariable(" -12 ").AsInt(), -12);
    EXPECT_THROW(StringVariable("12.5").AsInt(), FormatException);
    EXPECT_THROW(StringVariable("x").AsFloat(), FormatException);
    struct Case {
        const char* invariant;
        const char* comma;
        float value;
    };
    // Both texts in a case stand for the same number: "1.234,5" in the comma culture equals
    // "1,234.5" in the invariant one.
    const Case cases[] = {{"1,234.5", "1.234,5", 1234.5f}, {"0.5", "0,5", 0.5f}, {"-2.25", "-2,25", -2.25f}};
    for (const auto& c : cases) {
        const char* text = Comma() ? c.comma : c.invariant;
        EXPECT_FLOAT_EQ(StringVariable(text).AsFloat(), c.value) << text;
    }
    StringVariable text;
    text.SetAsFloat(0.5f);
    // Storing a float writes it with the current culture's decimal mark, unlike
    // FloatVariable::AsString, so the stored text differs between the two runs.
    EXPECT_EQ(text.AsString(), Comma() ? "0,5" : "0.5");
    text.SetAsInt(-3);
    EXPECT_EQ(text.AsString(), "-3");
    text.SetAsBool(false);
    EXPECT_EQ(text.AsString(), "false");
}

// The filter runs in the constructor (8 becomes 5) and in the setter called on the class itself (9
// becomes 5). The same call through an IVariable reference skips the filter and stores 9, so the
// static type of the caller decides.
TEST(ScalarVariableTest, FilteredSetterAppliesOnlyThroughItsOwnClass) {
    auto clamp = [](float v) { return std::clamp(v, 0.0f, 5.0f); };
    FloatVariableWithSetter variable(clamp, 8.0f);
    EXPECT_FLOAT_EQ(variable.AsFloat(), 5.0f);
    variable.SetAsFloat(9.0);
    EXPECT_FLOAT_EQ(variable.AsFloat(), 5.0f);
    static_cast<IVariable&>(variable).SetAsFloat(9.0f);
    EXPECT_FLOAT_EQ(variable.AsFloat(), 9.0f);
}

// The variable keeps no copy of the value: one AsString costs one read, and a direct change of
// backing to 11 shows at the next AsInt. Setting text converts it first, then writes once and
// notifies once. The lambdas refer to the locals, which must therefore outlive the variable.
TEST(ScalarVariableTest, VirtualVariableReadsAndWritesThroughBoundFunctions) {
    int backing = 3, reads = 0, writes = 0;
    VirtualIntVariable variable(
        [&] {
            ++reads;
            return backing;
        },
        [&](int v) {
            ++writes;
            backing = v;
        });
    int calls = 0;
    variable.Subscribe([&](IVariableReadOnly&) { ++calls; }, false);
    EXPECT_EQ(variable.AsString(), "3");
    EXPECT_EQ(reads, 1);
    variable.SetAsString("8");
    EXPECT_EQ(backing, 8);
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(calls, 1);
    backing = 11;
    EXPECT_EQ(variable.AsInt(), 11);
}

// Kinds must match, so int 1 and float 1.0 differ. Floats compare with a small tolerance: a gap of
// 0.000001 passes, 0.0001 does not. Strings are case-sensitive. Two null pointers are equal, but a
// variable never equals null here.
TEST(ScalarVariableTest, EqualityFollowsTheKind) {
    EXPECT_TRUE(VariableUtil::IsEqual(static_cast<const IVariable*>(nullptr), nullptr));
    IntVariable one(1);
    FloatVariable oneFloat(1.0f);
    EXPECT_FALSE(one.IsEqual(&oneFloat));
    EXPECT_FALSE(one.IsEqual(nullptr));
    FloatVariable close(1.000001f);
    EXPECT_TRUE(FloatVariable(1.0f).IsEqual(&close));
    FloatVariable a(1.0f), b(1.0001f);
    EXPECT_FALSE(a.IsEqual(&b));
    StringVariable lower("a"), upper("A");
    EXPECT_FALSE(lower.IsEqual(&upper));
    EXPECT_TRUE(VariableUtil::IsVariableType(DataType::Bool));
    EXPECT_FALSE(VariableUtil::IsVariableType(DataType::Enum));
}

// The casts yield the address of the object itself and not a copy; a kind that does not fit gives
// null instead of throwing.
TEST(ScalarVariableTest, AsGivesTheSameObjectOrNull) {
    IntVariable variable;
    EXPECT_EQ(variable.As<IVariable>(), static_cast<IVariable*>(&variable));
    EXPECT_EQ(variable.As<StringVariable>(), nullptr);
    EXPECT_EQ(variable.AsVariable(), static_cast<IVariable*>(&variable));
}

} // namespace

} // namespace Runtime_DB_ScalarVariableTest
