/*
 * Checks enum cells: typed callbacks, conversion between names and numbers, combined flags, the
 * text form, and a variant that reads and writes through supplied functions. The cell gets its
 * names from a specialization of EnumNames, defined here for one plain and one flag enum. Numbers
 * without a name are stored all the same and are then written as digits.
 */
#include "Runtime/DB/EnumVariable.h"
#include "Runtime/DB/Exceptions.h"
#include "Runtime/DB/IntVariable.h"
#include "Runtime/DB/JsonConvertor.h"
#include "Runtime/DB/VariableUtil.h"
#include "Runtime/DB/VirtualEnumVariable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Runtime_DB_EnumVariableTest {

using namespace KesDB;
using namespace KesDB::Variable;

enum class Mode { Open = 0, Closed = 1 };
// The nonzero values are separate bits, so they can be combined: Left and Top give 1 + 4 = 5.
enum class Sides { None = 0, Left = 1, Right = 2, Top = 4 };

} // namespace Runtime_DB_EnumVariableTest

// The specialization has to stand outside the test namespace, since it belongs to a template of
// KesDB::Variable, and ahead of the first use that would instantiate it for this enum. The table
// is built on the first call and lives until the program ends, so the returned reference stays
// valid.
template <> struct KesDB::Variable::EnumNames<Runtime_DB_EnumVariableTest::Mode> {
    static const EnumInfo& Info() {
        static const EnumInfo info({{"Open", 0}, {"Closed", 1}});
        return info;
    }
};

template <> struct KesDB::Variable::EnumNames<Runtime_DB_EnumVariableTest::Sides> {
    static const EnumInfo& Info() {
        // The second argument marks the enum as a set of flags, which turns on combined names such
        // as "Left, Top".
        static const EnumInfo info({{"None", 0}, {"Left", 1}, {"Right", 2}, {"Top", 4}}, true);
        return info;
    }
};

namespace Runtime_DB_EnumVariableTest {

namespace {

using ModeCallback = IEnumVariable<Mode>::EnumCallback;

TEST(EnumVariableTest, PerValueActionRunsBeforeTypedSubscribersOnEverySetToItsValue) {
    EnumVariable<Mode> mode;
    std::vector<std::string> order;
    auto& actions = mode.OnSetValueActions();
    // Set replaces the stored delegate, so the present one is read first and the new action is
    // added to it.
    actions.Set(Mode::Closed, actions.Get(Mode::Closed) + Delegate<>([&] { order.push_back("closed action"); }));
    mode.Subscribe(ModeCallback([&](IEnumVariable<Mode>& v) { order.push_back("typed " + v.AsString()); }), false);
    mode.SetAsEnum(Mode::Closed);
    // The value doesn't change here, yet the action and the typed subscriber both run again. Open
    // has no action of its own, so the last set reaches the subscriber alone.
    mode.SetAsEnum(Mode::Closed);
    mode.SetAsEnum(Mode::Open);
    EXPECT_EQ(order, (std::vector<std::string>{"closed action", "typed Closed", "closed action", "typed Closed",
                                               "typed Open"}));
}

TEST(EnumVariableTest, SubscribeWithFirstCall) {
    EnumVariable<Mode> mode(Mode::Closed);
    std::vector<Mode> seen;
    // Passing true calls the subscriber at once with the present value, Closed; the later set adds
    // Open.
    mode.Subscribe(ModeCallback([&](IEnumVariable<Mode>& v) { seen.push_back(v.AsEnum()); }), true);
    mode.SetAsInt(0);
    EXPECT_EQ(seen, (std::vector<Mode>{Mode::Closed, Mode::Open}));
}

TEST(EnumVariableTest, TextConversions) {
    EnumVariable<Mode> mode;
    mode.SetAsString("Closed");
    EXPECT_EQ(mode.AsEnum(), Mode::Closed);
    // Names are matched by case, and empty text is refused. Digits are accepted, with blanks
    // around them, and may even be a number without a name: " 7 " is stored as 7 and read back as
    // "7".
    EXPECT_THROW(mode.SetAsString("closed"), ArgumentException);
    EXPECT_THROW(mode.SetAsString(""), ArgumentException);
    mode.SetAsString("0");
    EXPECT_EQ(mode.AsEnum(), Mode::Open);
    mode.SetAsString(" 7 ");
    EXPECT_EQ(mode.AsInt(), 7);
    EXPECT_EQ(mode.AsString(), "7");
    mode.SetAsInt(2);
    EXPECT_EQ(mode.AsInt(), 2);
    // The fraction is cut off, so 1.9 becomes 1, which is Closed.
    mode.SetAsFloat(1.9f);
    EXPECT_EQ(mode.AsEnum(), Mode::Closed);
    EXPECT_TRUE(mode.AsBool());
}

TEST(EnumVariableTest, FlagsFormatAndParseCombinedNames) {
    EnumVariable<Sides> sides;
    sides.SetAsString("Left, Top");
    EXPECT_EQ(sides.AsInt(), 5);
    EXPECT_EQ(sides.AsString(), "Left, Top");
    EXPECT_TRUE(sides.HasFlag(Sides::Top));
    EXPECT_FALSE(sides.HasFlag(Sides::Right));
    // None is 0, and masking with 0 gives 0 again, so this holds for whatever value is set.
    EXPECT_TRUE(sides.HasFlag(Sides::None));
    // No name covers the bit 8, so the text falls back to digits. Zero has a name of its own and
    // reads as "None".
    sides.SetAsInt(8);
    EXPECT_EQ(sides.AsString(), "8");
    sides.SetAsInt(0);
    EXPECT_EQ(sides.AsString(), "None");
}

TEST(EnumVariableTest, TextFormRoundTripsByName) {
    EnumVariable<Mode> mode(Mode::Closed);
    auto& json = KesUtil::Json::JsonConvertor::GetInstance();
    std::string text = json.ToFormattedString(mode);
    EXPECT_EQ(text, "\"Closed\"");
    EnumVariable<Mode> copy;
    int counter = 0;
    copy.BuildVariable(text, counter, json);
    EXPECT_EQ(copy.AsEnum(), Mode::Closed);
    // Text without quotes is accepted too, as a name or as a number. A new variable and a counter
    // back at 0 keep one pass from affecting the other.
    for (const char* bare : {"Closed", "1"}) {
        EnumVariable<Mode> other;
        counter = 0;
        other.BuildVariable(bare, counter, json);
        EXPECT_EQ(other.AsEnum(), Mode::Closed) << bare;
    }
}

TEST(EnumVariableTest, ComparesByNumber) {
    EnumVariable<Mode> a(Mode::Closed), b(Mode::Closed);
    IntVariable one(1);
    EXPECT_TRUE(a.IsEqual(&b));
    // Both cells hold 1, but an integer cell doesn't count as equal to an enum cell.
    EXPECT_FALSE(a.IsEqual(&one));
    EXPECT_EQ(a.Type(), DataType::Enum);
}

TEST(EnumVariableTest, VirtualEnumVariableUsesItsFunctions) {
    Mode backing = Mode::Open;
    int reads = 0, writes = 0;
    // The functions refer to locals declared before the cell, so these outlive it. Writes are
    // checked exactly, whereas reads have only a lower bound, since the cell may read its source
    // more than once.
    VirtualEnumVariable<Mode> mode([&] { return ++reads, backing; }, [&](Mode m) { ++writes, backing = m; });
    EXPECT_EQ(mode.AsString(), "Open");
    mode.SetAsString("Closed");
    EXPECT_EQ(backing, Mode::Closed);
    EXPECT_EQ(writes, 1);
    EXPECT_GE(reads, 1);
}

} // namespace

} // namespace Runtime_DB_EnumVariableTest
