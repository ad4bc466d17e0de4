#include "engine/ui/Text.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/TextMetrics.h"
#include "engine/ui/UISystem.h"

#include "UiScene.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace engine::engine_ui_TextTest {
namespace {

struct Asked {
    std::string text;
    float width;
};

// A measure that writes what it is asked into a log: one line as wide as the text's bytes times
// its size and as high as the size plus the width it was laid out at (so that heights show the
// width).
class RecordingMetrics : public TextMetrics {
public:
    explicit RecordingMetrics(std::vector<Asked>& asked) : asked(asked) {}

    TextBlockLayout Lay(const TextBlock& block, float width) const override {
        asked.push_back({Text::DisplayedText(block.runs), width});
        const float size = static_cast<float>(block.fontSize);
        TextBlockLayout layout;
        layout.lines.emplace_back();
        layout.width = static_cast<float>(asked.back().text.size()) * size;
        layout.height = size + width;
        return layout;
    }

private:
    std::vector<Asked>& asked;
};

class TextTest : public ::testing::Test, public test::UiScene {
protected:
    TextTest() { UISystem::Current().SetTextMetrics(std::make_shared<RecordingMetrics>(asked)); }

    std::vector<Asked> asked;
};

TEST_F(TextTest, PreferredSizesComeFromTheInstalledMetricsAtTheRectanglesWidth) {
    auto* text = Rect("Label", {0, 0}, {300, 50})->AddComponent<Text>();
    text->text = "<b>Hi</b>";
    text->fontSize = 10;
    EXPECT_EQ(text->preferredWidth(), 20);
    EXPECT_EQ(text->preferredHeight(), 10 + 300);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].text, "Hi") << "the runs, markup parsed";
    EXPECT_EQ(asked[0].width, 0) << "the preferred width is unwrapped";
    EXPECT_EQ(asked[1].width, 300);
}

// An unchanged text is measured once, however often the layout asks; each change of what it is
// measured from measures it again, and a change of colour or alignment does not.
TEST_F(TextTest, ATextIsMeasuredAgainOnlyWhenWhatItIsMeasuredFromChanges) {
    GameObject* box = Rect("Label", {0, 0}, {300, 50});
    RectTransform* rect = box->rectTransform();
    auto* text = box->AddComponent<Text>();
    text->text = "Hello";
    box->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
    world.Step(3);
    text->preferredWidth();
    const size_t warm = asked.size();
    world.Step(3);
    text->preferredWidth();
    text->preferredHeight();
    EXPECT_EQ(asked.size(), warm) << "nothing changed";

    struct Case {
        const char* what;
        std::function<void()> change;
        bool measures;
    };
    const Case cases[] = {
        {"text", [&] { text->text = "Hello!"; }, true},
        {"font size", [&] { text->fontSize = 30; }, true},
        {"font style", [&] { text->fontStyle = FontStyle::Bold; }, true},
        {"rich text flag", [&] { text->richText = false; }, true},
        {"line spacing", [&] { text->lineSpacing = 1.5f; }, true},
        {"font", [&] { text->font = Font::Create("Other"); }, true},
        {"width", [&] { rect->SetSizeDelta(Vector2(200, 50)); }, true},
        {"measure", [&] { UISystem::Current().SetTextMetrics(std::make_shared<RecordingMetrics>(asked)); }, true},
        {"colour", [&] { text->color = Color::red; }, false},
        {"alignment", [&] { text->alignment = TextAnchor::MiddleCenter; }, false},
    };
    for (const Case& c : cases) {
        const size_t before = asked.size();
        c.change();
        world.Step();
        text->preferredWidth();
        text->preferredHeight();
        if (c.measures)
            EXPECT_GT(asked.size(), before) << c.what;
        else
            EXPECT_EQ(asked.size(), before) << c.what;
    }
}

// The height a fitter gives the box is the one measured at the width the layout gave it.
TEST_F(TextTest, AFitterSizesTheBoxByTheHeightAtItsWidth) {
    GameObject* box = Rect("Mail", {0, 0}, {250, 10});
    auto* text = box->AddComponent<Text>();
    text->text = "one two three";
    text->fontSize = 20;
    box->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
    world.Step();
    EXPECT_EQ(box->rectTransform()->rect().height, 20 + 250);
}

} // namespace
} // namespace engine::engine_ui_TextTest
