/*
 * Tests a text that is drawn as a row of sprites, one child image for each character, looked up by
 * name in an atlas. The fixture builds a small atlas and a layout row, and the tests set strings
 * and read back which sprites the active places show. Places are kept when a string gets shorter,
 * so the tests look at hidden ones as well as shown ones. The last test takes the other way in,
 * where the places come from existing children and the string from the public field.
 */
#include "Runtime/UI/WidgetTest.h"

#include "Runtime/SpriteText/SpriteText.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"

#include <memory>
#include <string>
#include <vector>

namespace Runtime_SpriteText_SpriteTextTest {

using KesUtil::SpriteText::SpriteText;

namespace {

class SpriteTextTest : public WidgetTest {
protected:
    SpriteTextTest() {
        atlas = std::make_shared<engine::SpriteAtlas>();
        // The atlas has no full stop and no 9 on purpose: the first brings out the comma fallback,
        // the second the place without a sprite. The last name takes several bytes in UTF-8 but is
        // one character.
        for (const char* name : {"0", "1", "2", "3", "4", "5", "comma", "x", "점"})
            atlas->Add(engine::Sprite::Create(name, {40, 60}));
        engine::GameObject* object = test_canvas::Rect("Score", canvas, {0, 0}, {600, 80});
        auto* row = object->AddComponent<engine::HorizontalLayoutGroup>();
        // The group only positions the places. With width and height control off, the size each
        // image gets from its sprite survives the layout.
        row->childControlWidth = row->childControlHeight = false;
        row->childForceExpandWidth = false;
        score = object->AddComponent<SpriteText>();
        // The atlas is shared with the test, which can add sprites after the text has begun to use
        // it.
        score->fontAtlas = atlas;
    }

    // The sprite name of each shown place, "-" for a place without a sprite.
    std::vector<std::string> Shown() const {
        std::vector<std::string> shown;
        for (const auto& place : score->characters)
            if (place.Image->gameObject()->activeSelf())
                shown.push_back(place.Image->sprite ? place.Image->sprite->name : "-");
        return shown;
    }

    std::shared_ptr<engine::SpriteAtlas> atlas;
    SpriteText* score = nullptr;
};

TEST_F(SpriteTextTest, OneImagePerCharacterFromTheAtlas) {
    score->SetColor({1, 0.8f, 0.2f, 1});
    score->SetText("120");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"1", "2", "0"}));
    EXPECT_EQ(score->transform()->childCount(), 3);
    const engine::Image& first = *score->characters[0].Image;
    EXPECT_EQ(first.color, (engine::Color{1, 0.8f, 0.2f, 1}));
    EXPECT_EQ(first.rectTransform()->sizeDelta(), (engine::Vector2{40, 60})) << "the sprite's native size";
    EXPECT_TRUE(score->text.empty()) << "the string is not stored";
    // The positions are read after a frame, once the layout group has had its turn.
    world.Step();
    EXPECT_LT(score->characters[0].Image->transform()->position().x,
              score->characters[2].Image->transform()->position().x)
        << "the layout group lines them up";
}

TEST_F(SpriteTextTest, ShorterStringsHidePlacesAndLongerOnesReuseThem) {
    score->SetText("12345");
    score->SetText("123");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"1", "2", "3"}));
    ASSERT_EQ(score->characters.size(), 5u) << "none is destroyed";
    // Hidden places must also ignore layout, and reuse has to undo that, or a place shown again
    // would not be lined up.
    for (std::size_t i = 3; i < 5; ++i) {
        EXPECT_FALSE(score->characters[i].Image->gameObject()->activeSelf());
        EXPECT_TRUE(score->characters[i].LayoutElement->ignoreLayout);
    }
    score->SetText("12345");
    EXPECT_EQ(score->transform()->childCount(), 5);
    EXPECT_FALSE(score->characters[4].LayoutElement->ignoreLayout);
    score->SetText("");
    EXPECT_TRUE(Shown().empty()) << "an empty string hides every place";
}

TEST_F(SpriteTextTest, AFullStopTheAtlasLacksShowsTheCommaAndOtherMissingCharactersShowNoSprite) {
    score->SetText("3.5");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"3", "comma", "5"}));
    // Two characters after three also hide the third place, so the missing 9 is a visible place
    // with a null sprite and not a hidden one.
    score->SetText("x9");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"x", "-"}));
    score->SetText("10점");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"1", "0", "점"})) << "a character beyond ASCII is one place";
    // The same string gave the comma before this sprite was added, so the lookup happens anew in
    // each SetText and its results must not be cached across atlas changes.
    atlas->Add(engine::Sprite::Create(".", {20, 60}));
    score->SetText("3.5");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"3", ".", "5"})) << "a full stop of its own wins";
}

// Colouring only the shown places would let a longer string later bring back places in the old
// colour.
TEST_F(SpriteTextTest, TheColourReachesHiddenPlacesToo) {
    score->SetText("1234");
    score->SetText("1");
    score->SetColor({0, 1, 0, 1});
    for (const auto& place : score->characters)
        EXPECT_EQ(place.Image->color, (engine::Color{0, 1, 0, 1}));
}

TEST_F(SpriteTextTest, ASettingsChangeRebuildsThePlacesFromTheChildren) {
    // The children carry both components a place refers to, an Image and a LayoutElement.
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* place =
            test_canvas::Rect("Authored" + std::to_string(i), score->transform(), {0, 0}, {10, 10});
        place->AddComponent<engine::Image>();
        place->AddComponent<engine::LayoutElement>();
    }
    // SetText leaves this field empty, so here it is set directly and OnValidate turns it into
    // sprites. Two characters on four children leave the last two places hidden, yet they still
    // take the colour.
    score->text = "42";
    score->color = {0.5f, 0.5f, 1, 1};
    score->OnValidate();
    ASSERT_EQ(score->characters.size(), 4u);
    EXPECT_EQ(score->characters[0].Image->gameObject()->name, "Authored0");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"4", "2"}));
    EXPECT_EQ(score->characters[3].Image->color, (engine::Color{0.5f, 0.5f, 1, 1}));
}

} // namespace

} // namespace Runtime_SpriteText_SpriteTextTest
