/*
 * Drives images, sliders, texts and input fields by direct writes and by simulated touches and
 * typing, then reads back the value each widget kept. Written values may be clamped, rounded or
 * filtered on their way in, and listeners hear of the result only when it differs from before.
 * Sizes of texts are checked both with the estimate used when no measure is installed and with the
 * one the test world starts with. Touches, scripted typing and fitted sizes take effect as the
 * world steps, so those tests step or click before they check.
 */
#include "engine/input/Input.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

#include "UiScene.h"

#include <gtest/gtest.h>

namespace engine::engine_ui_WidgetValueTest {
namespace {

// Each test gets its own world, canvas and driver, so a metrics change or a focused field does not
// reach the next test.
class WidgetValueTest : public ::testing::Test, public test::UiScene {};

TEST_F(WidgetValueTest, FillAmountIsClampedOnWrite) {
    struct Case {
        float written, read;
    };
    // The exact comparison below also requires that values within 0 to 1 come back without
    // rounding.
    const Case cases[] = {{1.5f, 1}, {-0.25f, 0}, {0.3f, 0.3f}, {1, 1}, {0, 0}};
    auto* image = Rect("Bar", {0, 0}, {100, 10})->AddComponent<Image>();
    for (const Case& c : cases) {
        image->SetFillAmount(c.written);
        EXPECT_EQ(image->fillAmount(), c.read) << c.written;
    }
}

TEST_F(WidgetValueTest, SliderClampsRoundsAndNotifiesOnChange) {
    auto* slider = Rect("Slider", {0, 0}, {400, 40})->AddComponent<Slider>();
    std::vector<float> notes;
    slider->onValueChanged.AddListener([&](float v) { notes.push_back(v); });
    // Only the maximum is set; the minimum stays at its default of 0, which the row writing -1
    // relies on.
    slider->SetMaxValue(10);
    struct Case {
        bool whole;
        float written, read;
        bool notifies;
    };
    // The rows run on one slider and build on each other, so their order matters. 11 is silent
    // because it clamps to the 10 already held, and 4.2 because it rounds to the 4 already held.
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    const Case cases[] = {
        {false, 3.3f, 3.3f, true}, {false, 3.3f, 3.3f, false}, {false, 12, 10, true}, {false, 11, 10, false},
        {false, -1, 0, true},      {true, 2.5f, 2, true},      {true, 3.5f, 4, true}, {true, 4.2f, 4, false},
    };
    for (const Case& c : cases) {
        slider->SetWholeNumbers(c.whole);
        // Cleared after the switch to whole numbers, so that only notifications from SetValue are
        // counted.
        notes.clear();
        slider->SetValue(c.written);
        EXPECT_EQ(slider->value(), c.read) << c.written;
        EXPECT_EQ(notes.size(), c.notifies ? 1u : 0u) << c.written;
    }
    notes.clear();
    slider->SetValueWithoutNotify(7);
    EXPECT_EQ(slider->value(), 7);
    EXPECT_TRUE(notes.empty());
}

TEST_F(WidgetValueTest, SliderFollowsThePointerAlongItsArea) {
    GameObject* root = Rect("Volume", {0, 0}, {400, 40});
    root->AddComponent<Image>();
    auto* slider = root->AddComponent<Slider>();
    GameObject* area = Fill("Fill Area", root->transform());
    GameObject* fill = Fill("Fill", area->transform());
    slider->fillRect = fill->rectTransform();
    // The area is 400 wide and its left edge lies 200 left of the centre, so a press 100 to the
    // right gives (200 + 100) / 400 = 0.75.
    const Vector2 centre = test::UiDriver::ScreenPoint(*root);
    driver.Press(centre + Vector2(100, 0));
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
    // The slider shows its value by moving the fill's right anchor within the area, so the fill
    // needs no width of its own.
    EXPECT_FLOAT_EQ(fill->rectTransform()->anchorMax().x, 0.75f);
    // 300 to the left is 100 beyond the slider's edge: a drag that began inside goes on outside,
    // and the value stops at 0.
    driver.TouchMove(0, centre + Vector2(-300, 0));
    // Lets the move be handled while the finger is still down, before the release ends the drag.
    driver.Step();
    driver.Release();
    EXPECT_FLOAT_EQ(slider->value(), 0);
}

TEST_F(WidgetValueTest, RichTextOffShowsTheTagsLiterally) {
    auto* text = Rect("Label", {0, 0}, {400, 40})->AddComponent<Text>();
    text->text = "<color=#9F1D00>Lv</color> <size=16>3</size>";
    text->fontSize = 20;
    // The space between the two tagged parts is a run of its own, which is why \"3\" is found at
    // index 2.
    ASSERT_EQ(text->runs().size(), 3u);
    EXPECT_EQ(text->runs()[0].text, "Lv");
    EXPECT_EQ(text->runs()[0].style.color, Color(0x9F / 255.0f, 0x1D / 255.0f, 0, 1));
    EXPECT_EQ(text->runs()[2].style.size, 16);
    EXPECT_EQ(text->displayedText(), "Lv 3");
    text->richText = false;
    ASSERT_EQ(text->runs().size(), 1u);
    EXPECT_EQ(text->displayedText(), "<color=#9F1D00>Lv</color> <size=16>3</size>");
}

// Without fonts (no backend measure installed) the estimate: wide characters the full size, narrow
// ones half of it, a line as high as its largest size.
TEST_F(WidgetValueTest, TextSizesUseNarrowAndWideAdvancesWithoutFonts) {
    // Passing null takes away the installed measure and brings the estimate into use.
    UISystem::Current().SetTextMetrics(nullptr);
    auto* text = Rect("Label", {0, 0}, {400, 40})->AddComponent<Text>();
    text->fontSize = 20;
    text->text = "ab\xEA\xB0\x80"
                 "<br><size=40>c</size>";
    // Two narrow letters at half of 20 and one wide syllable at the full 20 make 40. The second
    // line is a narrow letter at size 40, so 20, and the wider line counts.
    EXPECT_EQ(text->preferredWidth(), 10 + 10 + 20);
    EXPECT_EQ(text->preferredHeight(), 20 + 40);
    // Only the first line's 20 is multiplied: 30 + 40 = 70.
    text->lineSpacing = 1.5f;
    EXPECT_EQ(text->preferredHeight(), 20 * 1.5f + 40) << "the spacing stands between lines";
}

// The preferred height follows the lines wrapped at the text's width, so a fitter grows the box.
TEST_F(WidgetValueTest, WrappedTextIsAsHighAsItsLines) {
    GameObject* box = Rect("Mail", {0, 0}, {200, 10});
    auto* text = box->AddComponent<Text>();
    text->fontSize = 20;
    text->text = "one two three";
    box->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
    world.Step();
    // Taken as the unit for the checks below, so that they do not depend on the font's exact line
    // height.
    const float line = box->rectTransform()->rect().height;
    EXPECT_GT(line, 20) << "a line of Noto Sans is higher than its size";
    // The unwrapped width must lie between the two box widths used here, or the text would not
    // change from one line to two.
    EXPECT_GT(text->preferredWidth(), 100);
    EXPECT_LT(text->preferredWidth(), 200);
    box->rectTransform()->SetSizeDelta({100, line});
    world.Step();
    EXPECT_EQ(box->rectTransform()->rect().height, 2 * line) << "\"one two\" and \"three\"";
    // The box is handed the height of two lines on purpose: the fitter must shrink it again, not
    // only let it grow.
    box->rectTransform()->SetSizeDelta({200, 2 * line});
    world.Step();
    EXPECT_EQ(box->rectTransform()->rect().height, line);
}

TEST_F(WidgetValueTest, InputFieldLimitsAndFiltersWhatReachesItsText) {
    struct Case {
        ContentType type;
        int limit;
        const char* written;
        const char* kept;
    };
    // A limit of 0 means no limit. The limit counts characters, not bytes: two Hangul syllables
    // and \"ab\" make 4 characters in 8 bytes. A minus is kept only at the front and a decimal
    // point only the first time. The literals are split because a, b and c would otherwise be read
    // as more digits of the hex escape.
    const Case cases[] = {
        {ContentType::Standard, 0, "Nick Name", "Nick Name"},
        {ContentType::Standard, 4,
         "\xED\x95\x9C\xEA\xB8\x80"
         "abc",
         "\xED\x95\x9C\xEA\xB8\x80"
         "ab"},
        {ContentType::IntegerNumber, 0, "-12a3-", "-123"},
        {ContentType::Alphanumeric, 0, "a b_c9", "abc9"},
        {ContentType::DecimalNumber, 0, "1.2.3", "1.23"},
    };
    for (const Case& c : cases) {
        auto* field = Rect("Field", {0, 0}, {400, 40})->AddComponent<InputField>();
        field->contentType = c.type;
        field->characterLimit = c.limit;
        field->SetText(c.written);
        EXPECT_EQ(field->text(), c.kept) << c.written;
    }
}

TEST_F(WidgetValueTest, InputFieldTypingAndEndEdit) {
    auto* field = Rect("Field", {0, 0}, {400, 80})->AddComponent<InputField>();
    field->gameObject()->AddComponent<Image>();
    std::vector<std::string> changes, ends;
    field->onValueChanged.AddListener([&](const std::string& t) { changes.push_back(t); });
    field->onEndEdit.AddListener([&](const std::string& t) { ends.push_back(t); });
    // Sent before the click, while the field has no focus, so it must be dropped and not kept for
    // later.
    field->Type("ignored");
    EXPECT_TRUE(field->text().empty()) << "typing needs focus";
    driver.Click("Field");
    ASSERT_TRUE(field->isFocused());
    // The backspace is handled within the typed text: b is removed before c is added. The whole
    // call raises one change with the final text, not one for each key.
    field->Type("ab\bc");
    // Ends the edit by program, which raises onEndEdit just as the user's ways of ending it do.
    field->DeactivateInputField();
    EXPECT_EQ(field->text(), "ac");
    EXPECT_EQ(changes, (std::vector<std::string>{"ac"}));
    EXPECT_EQ(ends, (std::vector<std::string>{"ac"}));
}

// The keyboard's text reaches only the focused field; the return key or a press elsewhere ends the edit.
TEST_F(WidgetValueTest, TypedTextReachesTheFocusedFieldUntilTheEditEnds) {
    auto field = [&](const std::string& name, Vector2 at) {
        auto* f = Rect(name, at, {400, 80})->AddComponent<InputField>();
        f->gameObject()->AddComponent<Image>();
        return f;
    };
    InputField* name = field("Name", {0, 200});
    InputField* mail = field("Mail", {0, -200});
    std::vector<std::string> ends;
    name->onEndEdit.AddListener([&](const std::string& t) { ends.push_back(t); });
    // Scripted text is only queued by TypeText; the step hands it to the focused field.
    auto type = [&](std::string_view text) {
        Input::script()->TypeText(text);
        world.Step();
    };

    type("lost");
    EXPECT_TRUE(name->text().empty()) << "nothing is focused";
    driver.Click("Name");
    // The backspace takes away the first m and the next letter puts it back, so the result is
    // again \"Kim\".
    type("Kim\bm");
    EXPECT_EQ(name->text(), "Kim");
    type("a");
    EXPECT_EQ(name->text(), "Kima");
    // The line break ends the edit in the middle of the text: it is not stored itself, and what
    // follows it is dropped as the field has lost its focus.
    type("\nafter");
    EXPECT_EQ(name->text(), "Kima");
    EXPECT_FALSE(name->isFocused());
    EXPECT_EQ(ends, std::vector<std::string>{"Kima"});

    // Focusing the field again and leaving it by a press on the other one ends a second edit. It
    // is reported although the text did not change, hence \"Kima\" twice below.
    driver.Click("Name");
    driver.Click("Mail");
    type("x");
    EXPECT_FALSE(name->isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"Kima", "Kima"}));
    EXPECT_EQ(name->text(), "Kima");
    EXPECT_EQ(mail->text(), "x");
}

} // namespace
} // namespace engine::engine_ui_WidgetValueTest
