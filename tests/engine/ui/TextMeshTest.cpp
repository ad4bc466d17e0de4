/*
 * Checks a text component that stands on a plain game object, without a canvas. The first test
 * follows the path from its public fields through the parsed runs to the displayed text, changing
 * fields between reads to show that the results follow them. The second copies an object that
 * carries the text and an outline and checks that both components arrive with their values.
 */
#include "engine/ui/TextMesh.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Outline.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace engine::engine_ui_TextMeshTest {
namespace {

TEST(TextMeshTest, ShowsItsTextInItsColourAndSize) {
    test::TestWorld world;
    auto* mesh = GameObject::Create("Score")->AddComponent<TextMesh>();
    mesh->text = "<color=#FF0000>12</color> pts";
    mesh->color = Color::green;
    mesh->fontSize = 30;
    mesh->fontStyle = FontStyle::Bold;
    // The style that untagged text should get from the fields set above, with FontStyle::Bold
    // turned into the bold flag.
    const RichTextStyle base{Color::green, 30, true, false, RichTextAlign::Inherit};
    RichTextStyle red = base;
    red.color = Color::red;
    // The colour tag replaces only the colour; the size 30 and the bold flag still come from the
    // component.
    EXPECT_EQ(mesh->runs(), (std::vector<RichTextRun>{{"12", red}, {" pts", base}}));
    EXPECT_EQ(mesh->displayedText(), "12 pts");
    mesh->richText = false;
    EXPECT_EQ(mesh->displayedText(), "<color=#FF0000>12</color> pts") << "with rich text off the tags show";
    mesh->text.clear();
    // Empty text gives no runs at all, not one run with empty text, so callers cannot count on a
    // first run.
    EXPECT_TRUE(mesh->runs().empty());
}

TEST(TextMeshTest, CopiesKeepTheTextAndTheOutlineItsEffect) {
    test::TestWorld world;
    GameObject* label = GameObject::Create("Label");
    auto* mesh = label->AddComponent<TextMesh>();
    mesh->text = "99";
    mesh->anchor = TextAnchor::MiddleCenter;
    mesh->characterSize = 0.5f;
    auto* outline = label->AddComponent<Outline>();
    // The defaults are checked before they are overwritten. The values set next differ from them,
    // so a copy that merely got fresh defaults would fail below.
    EXPECT_EQ(outline->effectColor, (Color{0, 0, 0, 0.5f}));
    EXPECT_EQ(outline->effectDistance, Vector2(1, -1));
    outline->effectColor = Color::yellow;
    outline->effectDistance = {3, 4};

    GameObject* copy = Instantiate(label);
    const auto* copiedMesh = copy->GetComponent<TextMesh>();
    const auto* copiedOutline = copy->GetComponent<Outline>();
    ASSERT_TRUE(copiedMesh && copiedOutline);
    EXPECT_EQ(copiedMesh->text, "99");
    EXPECT_EQ(copiedMesh->anchor, TextAnchor::MiddleCenter);
    EXPECT_EQ(copiedMesh->characterSize, 0.5f);
    EXPECT_EQ(copiedOutline->effectColor, Color::yellow);
    EXPECT_EQ(copiedOutline->effectDistance, Vector2(3, 4));
}

} // namespace
} // namespace engine::engine_ui_TextMeshTest
