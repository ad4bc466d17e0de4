/*
 * Checks the values that are made of several components: colours, number pairs and timestamps. The
 * tests pin the text each one writes and reads, which subscribers hear of a change and in what
 * order, and which calls are refused with an exception. Read feeds JSON text to a value, and
 * ExpectTypedSubscription takes three of the types through one cycle of subscribing and
 * unsubscribing. The fixture at the end repeats its text checks under two cultures and puts the
 * invariant one back after each, since the current culture is shared state.
 */
#include "Runtime/DB/ColorVariable.h"
#include "Runtime/DB/Exceptions.h"
#include "Runtime/DB/FirebaseTimestampVariable.h"
#include "Runtime/DB/JsonConvertor.h"
#include "Runtime/DB/Vector2Variable.h"
#include "Runtime/DB/VectorIntVariable.h"
#include "Runtime/DB/VectorVariable.h"
#include "engine/core/Culture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Runtime_DB_CompositeVariableTest {

using namespace KesDB;
using namespace KesDB::Variable;
using KesUtil::Json::JsonConvertor;

namespace {

// Starts at the first character and drops the position where reading stopped. A test that cares
// about that position calls BuildVariable itself.
void Read(IDataBase& cell, const std::string& text) {
    int counter = 0;
    cell.BuildVariable(text, counter, JsonConvertor::GetInstance());
}

TEST(CompositeVariableTest, ColorText) {
    ColorVariable white;
    EXPECT_EQ(white.AsString(), "#FFFFFFFF");
    EXPECT_FLOAT_EQ(white.RGBAverage(), 1.0f);
    ColorVariable color(1, 0, 0.5f, 1);
    // Each component is scaled to 255 and rounded: 0.5 gives 127.5, which is written as 80, or
    // 128.
    EXPECT_EQ(color.AsString(), "#FF0080FF");
    color.SetAsString("#00FF0080");
    // The text holds 8 bits per component, so 80 comes back as 128/255, about 0.502, and not as
    // 0.5.
    EXPECT_FLOAT_EQ(color.A(), 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(color.G(), 1.0f);
    // The short form doubles each digit, a to AA, and an absent alpha becomes FF.
    color.SetAsString("#abc");
    EXPECT_EQ(color.AsString(), "#AABBCCFF");
    // Text that can't be read is ignored without an exception, and the colour keeps its value.
    color.SetAsString("not a colour");
    EXPECT_EQ(color.AsString(), "#AABBCCFF");
}

TEST(CompositeVariableTest, ColorComponentSetNotifiesCellThenColor) {
    ColorVariable color;
    std::vector<std::string> order;
    color.Get("r")->Subscribe([&](IVariableReadOnly&) { order.push_back("r"); }, false);
    color.Get("a")->Subscribe([&](IVariableReadOnly&) { order.push_back("a"); }, false);
    // The callback's type is spelled out because Subscribe is overloaded: the general callback is
    // refused, as the test of the kinds shows.
    color.Subscribe(IColorVariableReadOnly::ColorCallback([&](IColorVariableReadOnly&) { order.push_back("color"); }),
                    false);
    color.SetR(0.5f);
    EXPECT_EQ(order, (std::vector<std::string>{"r", "color"}));
    order.clear();
    // All four components change, yet the colour's own subscriber is called once, after the
    // components' subscribers. The list lacks g and b because nobody listens to them here.
    color.SetAsColor(engine::Color(0, 0, 0, 0));
    EXPECT_EQ(order, (std::vector<std::string>{"r", "a", "color"}));
    order.clear();
    // This silences the colour's own subscribers alone. Those of the components are still called.
    color.SetAsColorWithoutNotify(engine::Color(1, 1, 1, 1));
    EXPECT_EQ(order, (std::vector<std::string>{"r", "a"}));
}

TEST(CompositeVariableTest, ColorFaceAndKinds) {
    ColorVariable color;
    // The two ways to ask for a plain variable differ: AsVariable gives null, while As gives a
    // pointer.
    EXPECT_EQ(color.AsVariable(), nullptr);
    EXPECT_EQ(color.Type(), DataType::Dictionary);
    EXPECT_NE(color.As<IVariable>(), nullptr);
    EXPECT_THROW(color.AsInt(), NotImplementedException);
    EXPECT_THROW(color.SetAsFloat(1), NotImplementedException);
    EXPECT_THROW(color.IsEqual(&color), NotImplementedException);
    EXPECT_THROW(color.Subscribe(IVariableReadOnly::ChangedCallback([](IVariableReadOnly&) {}), false),
                 NotImplementedException);
}

TEST(CompositeVariableTest, ColorReadsQuotedTextOrComponents) {
    ColorVariable color;
    // Quoted text replaces all four components, the alpha included, which is 00 from here on.
    Read(color, R"("#FF000000")");
    EXPECT_EQ(color.AsString(), "#FF000000");
    // An object changes just the components it names. From #FF000000, g = 1 gives #FFFF0000, with
    // r, b and a as they were, and an unknown name is kept as an extra entry.
    Read(color, R"({"g":1,"extra":0.5})");
    EXPECT_EQ(color.AsString(), "#FFFF0000");
    EXPECT_TRUE(color.ContainsKey("extra"));
}

TEST(CompositeVariableTest, VectorIntPairText) {
    VectorIntVariable vector;
    int calls = 0;
    vector.Subscribe(VectorIntVariable::VectorCallback([&](VectorIntVariable&) { ++calls; }), false);
    vector.SetAsString("3,4");
    // Text is assigned one component at a time, so the pair's subscriber is called twice and sees
    // a half-changed pair the first time.
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(vector.Equals({3, 4}));
    calls = 0;
    // The second part is no number, so y stays 4 and the single call comes from x.
    vector.SetAsString("5,x");
    EXPECT_TRUE(vector.Equals({5, 4}));
    EXPECT_EQ(calls, 1);
    // The first part is stored before the missing second one is noticed. After the exception x is
    // already 7 and y still 4, so a caller can't take a throw to mean that nothing changed.
    EXPECT_THROW(vector.SetAsString("7"), IndexOutOfRangeException);
    EXPECT_EQ(vector.X(), 7);
    EXPECT_EQ(vector.AsString(), "7,4");
    calls = 0;
    // Setting both components as one value gives a single call, unlike the text form.
    vector.SetAsVector({1, 2});
    EXPECT_EQ(calls, 1);
}

TEST(CompositeVariableTest, VectorTextNotifiesOnlyTheCells) {
    VectorVariable vector;
    int cellCalls = 0, vectorCalls = 0;
    vector.X()->Subscribe([&](IVariableReadOnly&) { ++cellCalls; }, false);
    vector.Y()->Subscribe([&](IVariableReadOnly&) { ++cellCalls; }, false);
    vector.Subscribe(VectorVariable::VectorCallback([&](VectorVariable&) { ++vectorCalls; }), false);
    // For this type text reaches the subscribers of the components and not those of the vector.
    // SetAsVector below does call the vector's subscriber, once.
    vector.SetAsString("1.5,2");
    EXPECT_EQ(cellCalls, 2);
    EXPECT_EQ(vectorCalls, 0);
    EXPECT_EQ(vector.AsString(), "1.5,2");
    EXPECT_NE(vector.As<IVariable>(), nullptr);
    EXPECT_EQ(vector.AsVariable(), nullptr);
    vector.SetAsVector(engine::Vector2(3, 4));
    EXPECT_EQ(vectorCalls, 1);
}

TEST(CompositeVariableTest, Vector2ReadsObjectsInEitherOrderAndQuotedText) {
    Vector2Variable vector;
    int calls = 0;
    vector.Subscribe(Vector2Variable::Vector2Callback([&](IVector2VariableReadOnly&) { ++calls; }), false);
    std::string text = R"({"y":2.5,"x":-1}, next)";
    int counter = 0;
    vector.BuildVariable(text, counter, JsonConvertor::GetInstance());
    EXPECT_FLOAT_EQ(vector.X(), -1);
    EXPECT_FLOAT_EQ(vector.Y(), 2.5f);
    // The object takes up positions 0 to 15, so 16 is the comma behind it, where the reader of the
    // surrounding text goes on.
    EXPECT_EQ(counter, 16);
    Read(vector, R"("1,2")");
    EXPECT_TRUE(vector.Equals(engine::Vector2(1, 2)));
    // Neither the object nor the quoted text called the subscriber: reading from JSON is silent.
    EXPECT_EQ(calls, 0);
    // Both components are required. The exception comes instead of a y taken as zero.
    EXPECT_THROW(Read(vector, R"({"x":1})"), IndexOutOfRangeException);
    EXPECT_TRUE(vector.Equals(engine::Vector2(1, 2)));
}

TEST(CompositeVariableTest, Vector2FloorAndKind) {
    Vector2Variable vector(-1.5f, 2.7f);
    // The fraction is cut off toward zero: -1.5 becomes -1, not -2, and 2.7 becomes 2.
    vector.SetFloor();
    EXPECT_TRUE(vector.Equals(engine::Vector2(-1, 2)));
    EXPECT_EQ(vector.Type(), DataType::Vector2);
    // The opposite of the colour and the float vector: AsVariable gives the object itself, and As
    // throws.
    EXPECT_EQ(vector.AsVariable(), &vector);
    EXPECT_THROW(vector.As<IVariable>(), NotImplementedException);
    EXPECT_EQ(JsonConvertor::GetInstance().ToFormattedString(vector), R"("-1,2")");
}

// A typed subscriber asked for a first call gets one at once, then one per change until it unsubscribes.
template <class TypedCallback, class Composite, class Change>
void ExpectTypedSubscription(Composite& composite, Change change) {
    int calls = 0;
    // The same callback object is handed to Subscribe and Unsubscribe, so that the subscription to
    // end can be recognised. The generic parameter lets one lambda serve each callback type.
    TypedCallback callback([&](auto&) { ++calls; });
    composite.Subscribe(callback, true);
    EXPECT_EQ(calls, 1);
    change(composite);
    EXPECT_EQ(calls, 2);
    composite.Unsubscribe(callback);
    change(composite);
    EXPECT_EQ(calls, 2);
}

// Each change sets the whole value, which gives one call for all three types. Setting text would
// not fit the helper, since it calls a VectorIntVariable's subscriber twice and a VectorVariable's
// not at all.
TEST(CompositeVariableTest, TypedSubscribersGetAFirstCallAndStopWhenUnsubscribed) {
    VectorIntVariable vectorInt;
    ExpectTypedSubscription<VectorIntVariable::VectorCallback>(vectorInt, [](auto& v) { v.SetAsVector({3, 4}); });
    VectorVariable vector;
    ExpectTypedSubscription<VectorVariable::VectorCallback>(vector,
                                                            [](auto& v) { v.SetAsVector(engine::Vector2(3, 4)); });
    ColorVariable color;
    ExpectTypedSubscription<ColorVariable::ColorCallback>(color,
                                                          [](auto& c) { c.SetAsColor(engine::Color(0, 0, 0, 0)); });
}

TEST(CompositeVariableTest, TimestampReadsOnlyItsObjectForm) {
    FirebaseTimestampVariable timestamp;
    Read(timestamp, R"({"_seconds":12,"_nanoseconds":5})");
    // Both numbers are joined by a dot as they stand, without padding: 12 seconds and 5
    // nanoseconds give 12.5, which is not twelve and a half seconds.
    EXPECT_EQ(timestamp.AsString(), "12.5");
    EXPECT_EQ(JsonConvertor::GetInstance().ToFormattedString(timestamp), R"("12.5")");
    // The text it writes can't be read back; the object form is the way in.
    EXPECT_ANY_THROW(Read(timestamp, R"("12.5")"));
    EXPECT_THROW(timestamp.SetAsString("1.2"), NotImplementedException);
    EXPECT_THROW(
        timestamp.Subscribe(FirebaseTimestampVariable::TimestampCallback([](FirebaseTimestampVariable&) {}), false),
        NotImplementedException);
    int calls = 0;
    // Subscribe is refused, so this is the way to hear of a change, and NotifyChanged makes the
    // call.
    timestamp.AddOnChangedValueActions(
        FirebaseTimestampVariable::TimestampCallback([&](FirebaseTimestampVariable&) { ++calls; }));
    timestamp.NotifyChanged();
    EXPECT_EQ(calls, 1);
}

} // namespace

namespace {

class CompositeVariableCultureTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        // The parameter picks the culture: true gives one with a decimal comma, false the
        // invariant one.
        engine::Culture::SetCurrent(GetParam() ? engine::Culture::Make("de-DE", ',', '.')
                                               : engine::Culture::Invariant());
    }
    void TearDown() override { engine::Culture::SetCurrent(engine::Culture::Invariant()); }
};

INSTANTIATE_TEST_SUITE_P(Cultures, CompositeVariableCultureTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "CommaDecimalMark" : "Invariant"; });

TEST_P(CompositeVariableCultureTest, PairTextsUseTheirComponentsCulture) {
    bool comma = GetParam();
    // Float vectors write their components invariantly; the plain pair writes in the current culture.
    EXPECT_EQ(VectorVariable(1.5f, 2).AsString(), "1.5,2");
    // With a decimal comma the mark inside 1,5 and the separator look alike, so this text can't be
    // split back into two numbers without guessing.
    EXPECT_EQ(Vector2Variable(1.5f, 2).AsString(), comma ? "1,5,2" : "1.5,2");
    EXPECT_EQ(VectorIntVariable(-3, 4).AsString(), "-3,4");
    Vector2Variable pair;
    // Blanks around the parts are accepted in both cultures.
    pair.SetAsString(" 3 , 4 ");
    EXPECT_TRUE(pair.Equals(engine::Vector2(3, 4)));
    EXPECT_EQ(ColorVariable(0.5f, 0.5f, 0.5f, 1).AsString(), "#808080FF");
}

} // namespace

} // namespace Runtime_DB_CompositeVariableTest
