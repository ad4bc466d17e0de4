// Pictures of the tutorial frame over the lobby in every language: tutorial 1's dialogue, the hand on
// the shop's tab with the lobby locked, and tutorial 5's nickname entry over the stage list. The
// Korean and English ones are kept in build/<preset>/screenshots/tutorial.
#include "LobbyTutorialTest.h"

#include "../popups/PictureChecks.h"
#include "engine/ui/Image.h"

#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "popups/shop/ShopPopup.h"

namespace tutorial::test::tutorial_LobbyTutorialPictureTest {
namespace {

using popups::test::PictureChecks;

// A glyph pixel of any text colour: far from the box behind it (the dialogue writes black on its
// light box, the lobby white or gold on dark ones).
int Glyphs(const engine::test::PictureFile& picture, const engine::Text& text) {
    const PictureChecks::Area area = PictureChecks::AreaOf(*text.rectTransform());
    const auto dark = [](const engine::test::PictureFile::Pixel& p) { return p.r < 50 && p.g < 50 && p.b < 50; };
    const int x0 = std::max(area.x0, 0), y0 = std::max(area.y0, 0);
    const int x1 = std::min(area.x1, 1080), y1 = std::min(area.y1, 1920);
    return text.color.r < 0.5f ? picture.Count(x0, y0, x1, y1, dark) : PictureChecks::Ink(picture, text);
}

class LobbyTutorialPictureTest : public LobbyTutorialTest {
protected:
    void Take(const std::string& view, const std::string& language, std::vector<const engine::Text*> inked,
              const std::vector<const engine::GameObject*>& roots) {
        const std::string what = view + " " + language;
        for (const engine::GameObject* root : roots)
            PictureChecks::ExpectAll(*root, what);
        const std::filesystem::path file =
            ScreenshotFolder("tutorial") / ("Tutorial_" + view + "_" + language + ".png");
        ASSERT_TRUE(engine::Screenshot(file.string())) << file;
        const engine::test::PictureFile picture(file);
        ASSERT_TRUE(picture.loaded()) << file;
        for (const engine::Text* text : inked) {
            ASSERT_FALSE(text->text.empty()) << what << ": " << text->gameObject()->name;
            EXPECT_GT(Glyphs(picture, *text), 40) << what << ": the glyphs of \"" << text->text << "\"";
        }
        if (language != "kr" && language != "en") std::filesystem::remove(file);
    }
    // The hand's fingertip (the lowest of its picture's opaque pixels, found in the picture file) lies
    // on the middle of the target, and the rest of the hand lies above it, so the control stays in view.
    void ExpectFingertipOn(const engine::RectTransform& target, const std::string& what) const {
        const engine::GameObject& hand = *tutorial().tutorialObject->gameObject();
        const auto* image = hand.GetComponent<engine::Image>();
        ASSERT_TRUE(image && image->sprite) << what;
        const engine::test::PictureFile picture(image->sprite->path);
        ASSERT_TRUE(picture.loaded()) << image->sprite->path;
        int tipX = -1, tipY = -1;
        for (int y = picture.height() - 1; y >= 0 && tipY < 0; --y)
            for (int x = 0; x < picture.width(); ++x)
                if (picture.At(x, y).a > 128) {
                    tipX = x, tipY = y;
                    break;
                }
        ASSERT_GE(tipY, 0) << what << ": the hand's picture is clear";
        const auto area = PictureChecks::AreaOf(*hand.rectTransform());
        const float x = area.x0 + (area.x1 - area.x0) * (tipX + 0.5f) / static_cast<float>(picture.width());
        const float y = area.y0 + (area.y1 - area.y0) * (tipY + 0.5f) / static_cast<float>(picture.height());
        const auto at = PictureChecks::AreaOf(target);
        const float slack = 0.08f * static_cast<float>(area.x1 - area.x0);
        EXPECT_NEAR(x, (at.x0 + at.x1) / 2.0f, slack) << what << ": the fingertip across";
        EXPECT_NEAR(y, (at.y0 + at.y1) / 2.0f, slack) << what << ": the fingertip down";
        EXPECT_GT(y - area.y0, 0.8f * static_cast<float>(area.y1 - area.y0)) << what << ": the hand lies above its tip";
    }
    static bool Overlap(const PictureChecks::Area& a, const PictureChecks::Area& b) {
        return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
    }
    PictureChecks::Area SkipArea() const {
        return PictureChecks::AreaOf(*tutorial().skipBtn->gameObject()->rectTransform());
    }
    // The frame's skip control is shown and covers none of `objects` (each a control or a text).
    void ExpectSkipClear(const std::vector<const engine::GameObject*>& objects, const std::string& what) const {
        ASSERT_TRUE(tutorial().skipBtn->gameObject()->activeInHierarchy()) << what;
        for (const engine::GameObject* object : objects) {
            ASSERT_NE(object, nullptr) << what;
            EXPECT_FALSE(Overlap(SkipArea(), PictureChecks::AreaOf(*object->rectTransform())))
                << what << ": the skip control covers " << object->name;
        }
    }
    // The control under the hand.
    static const engine::GameObject* Pointed() {
        const engine::Vector2 point =
            engine::test::UiDriver::PivotPoint(*engine::FindObjectOfType<TutorialUI>()->tutorialObject->gameObject());
        const auto hits = engine::EventSystem::Current().RaycastAll(point);
        if (hits.empty()) return nullptr;
        const engine::Selectable* control = hits.front().gameObject->GetComponentInParent<engine::Selectable>();
        return control ? control->gameObject() : nullptr;
    }
    std::vector<const engine::Text*> NickNameTexts() const {
        std::vector<const engine::Text*> texts;
        for (const engine::Text* text :
             engine::GameObject::Find("NickNamePopup")->GetComponentsInChildren<engine::Text>())
            if (!text->text.empty() && text->gameObject()->name != "Placeholder") texts.push_back(text);
        return texts;
    }
};

TEST_F(LobbyTutorialPictureTest, TheFrameOverTheLobbyInEveryLanguage) {
    for (int language = 0; language < GlobalData::LanguageCount; ++language) {
        GlobalData::Instance().ChangeLangue(static_cast<GlobalData::LanguegeType>(language));
        const std::string code(GlobalData::LanguageNames[static_cast<std::size_t>(language)]);

        Pending({1});
        Open();
        ASSERT_TRUE(UntilDialogue()) << code;
        ASSERT_TRUE(ShowAllLines()) << code;
        const Event& dialogue = tutorial().gameEvent;
        Take("Dialogue", code, {dialogue.infoText.get(), dialogue.nameText.get(), TextOf(tutorial(), 0)},
             {tutorial().gameObject()});
        ASSERT_TRUE(CloseDialogue());
        ASSERT_TRUE(HandShown());
        ExpectFingertipOn(*tutorial().Target(0), code);
        Take("HandOnShop", code, {TextOf(tutorial(), 0)}, {tutorial().gameObject()});

        Pending({5});
        Open();
        ASSERT_TRUE(UntilDialogue()) << code;
        ASSERT_TRUE(CloseDialogue());
        Tap("StageBtn");
        ASSERT_TRUE(UntilDialogue()) << code;
        ASSERT_TRUE(CloseDialogue());
        ASSERT_TRUE(Serve([this] { return tutorial().tutorialIndex == 17; }));
        world.Step(30);
        Take("NickName", code, NickNameTexts(),
             {engine::GameObject::Find("NickNamePopup"), engine::GameObject::Find("StageList")});
    }
    GlobalData::Instance().ChangeLangue(GlobalData::LanguegeType::kr);
}

// The draw tutorial's steps and the draw's reveal with the tutorial under way: the frame's skip
// control covers neither the control a step points at nor the reveal's own skip button and card
// name, in every language.
TEST_F(LobbyTutorialPictureTest, TheSkipControlCoversNothingAStepNeedsInEveryLanguage) {
    for (int language = 0; language < GlobalData::LanguageCount; ++language) {
        GlobalData::Instance().ChangeLangue(static_cast<GlobalData::LanguegeType>(language));
        const std::string code(GlobalData::LanguageNames[static_cast<std::size_t>(language)]);
        Pending({1});
        Open();
        ASSERT_TRUE(UntilDialogue()) << code;
        ASSERT_TRUE(CloseDialogue()) << code;
        ASSERT_TRUE(HandShown()) << code;
        world.Step(12);
        ExpectSkipClear({Pointed(), tutorial().Target(0)->gameObject()}, "the shop's tab " + code);

        Tap("StoreTogle");
        ASSERT_TRUE(UntilDialogue()) << code;
        world.Step(12);
        ExpectSkipClear({engine::GameObject::Find("Jem"), engine::GameObject::Find("NickNameText")},
                        "the draw's dialogue " + code);
        Take("SkipOnDraw", code, {TextOf(tutorial(), 0)}, {tutorial().gameObject()});

        // The reveal of a drawn card, as a draw shows it, with the tutorial under way.
        engine::GameObject* reveal = shop().uiObjs[ShopPopup::Reveal]->gameObject();
        reveal->SetActive(true);
        shop().uiObjs[ShopPopup::Card]->gameObject()->SetActive(true);
        engine::GameObject* name = reveal->transform()->Find("Card/Name")->gameObject();
        name->GetComponent<engine::Text>()->text = "Lumina the Radiant Archer";
        world.Step(12);
        ExpectSkipClear({engine::GameObject::Find("SkipBtn"), name}, "the reveal " + code);
        Take("SkipOnReveal", code, {TextOf(tutorial(), 0)}, {tutorial().gameObject()});
        reveal->SetActive(false);
        world.Step(12);

        ASSERT_TRUE(CloseDialogue()) << code;
        if (Serve([this] { return HandShown(); }, 120)) {
            world.Step(12);
            ExpectSkipClear({Pointed()}, "the draw " + code);
        }
    }
    GlobalData::Instance().ChangeLangue(GlobalData::LanguegeType::kr);
}

} // namespace
} // namespace tutorial::test::tutorial_LobbyTutorialPictureTest
