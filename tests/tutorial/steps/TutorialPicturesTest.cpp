// Pictures of the guided tutorials 6 to 21 in Korean and English: each tutorial's opening dialogue
// over the lobby and the lobby at its first pointed control, the hand over its target. The pictures
// go to the build folder's screenshots/tutorial-steps for a person to look at.
#include "../LobbyTutorialTest.h"

#include "../../popups/PictureChecks.h"
#include "TutorialCases.h"

#include "engine/backend/PictureFile.h"
#include "engine/backend/Screenshot.h"
#include "engine/ui/EventSystem.h"

#include <string>

namespace tutorial::test::tutorial_steps_TutorialPicturesTest {
namespace {

using popups::test::PictureChecks;

class TutorialPicturesTest : public LobbyTutorialTest, public ::testing::WithParamInterface<TutorialCase> {
protected:
    // The dark glyphs of the dialogue's line on its light box.
    static int DarkInk(const engine::test::PictureFile& picture, const engine::Text& text) {
        const PictureChecks::Area area = PictureChecks::AreaOf(*text.rectTransform());
        return picture.Count(
            std::max(area.x0, 0), std::max(area.y0, 0), std::min(area.x1, 1080), std::min(area.y1, 1920),
            [](const engine::test::PictureFile::Pixel& p) { return p.r < 90 && p.g < 90 && p.b < 90; });
    }
    // The picture `name`, in which each of `light` (light glyphs on a dark box) and of `dark` shows
    // its glyphs.
    void Shoot(const std::string& name, const std::vector<const engine::Text*>& light,
               const std::vector<const engine::Text*>& dark) {
        const std::filesystem::path file = ScreenshotFolder("tutorial-steps") / (name + ".png");
        ASSERT_TRUE(engine::Screenshot(file.string())) << file;
        const engine::test::PictureFile picture(file);
        ASSERT_TRUE(picture.loaded()) << file;
        for (const auto& [texts, ink] : {std::pair(light, &PictureChecks::Ink), std::pair(dark, &DarkInk)})
            for (const engine::Text* text : texts) {
                ASSERT_FALSE(text->text.empty()) << name << ": " << text->gameObject()->name;
                EXPECT_GT(ink(picture, *text), 40) << name << ": the glyphs of \"" << text->text << "\"";
            }
    }
};

TEST_P(TutorialPicturesTest, TheDialogueAndTheFirstPointedControlInKoreanAndEnglish) {
    const TutorialCase& c = GetParam();
    for (const auto language : {GlobalData::LanguegeType::kr, GlobalData::LanguegeType::en}) {
        const std::string code(GlobalData::LanguageNames[static_cast<std::size_t>(language)]);
        const std::string name = "Tutorial" + std::to_string(c.tutorial) + "_";
        SCOPED_TRACE(name + code);
        Player().Clear();
        GlobalData::Instance().ChangeLangue(language);
        Pending({c.tutorial});
        data().userInfo.userLevel = c.LoadLevel();
        c.arrange();
        Open();
        if (c.loaded) c.loaded(tutorial());
        ASSERT_TRUE(UntilDialogue());
        ASSERT_TRUE(Serve([this] { return !tutorial().gameEvent.infoText->text.empty(); }, 120));
        world.Step(60);
        const engine::GameObject& frame = *tutorial().gameObject();
        PictureChecks::ExpectTextsFit(frame, name + code);
        PictureChecks::ExpectOnScreen(frame, name + code);
        Shoot(name + "Dialogue_" + code, {}, {tutorial().gameEvent.infoText.get()});

        ASSERT_TRUE(CloseDialogue());
        if (c.tutorial == 10) continue; // it ends as its dialogue closes
        ASSERT_TRUE(Serve([this] { return HandShown(); }, 120));
        world.Step(30);
        // The hand stands over the control that takes the next press.
        const engine::Transform* hand = tutorial().tutorialObject->transform();
        const engine::Vector2 point = engine::test::UiDriver::ScreenPoint(*hand->gameObject());
        const auto hits = engine::EventSystem::Current().RaycastAll(point);
        ASSERT_FALSE(hits.empty()) << "nothing under the hand";
        const engine::Selectable* pressed = hits.front().gameObject->GetComponentInParent<engine::Selectable>();
        ASSERT_NE(pressed, nullptr) << hits.front().gameObject->name;
        EXPECT_TRUE(pressed->interactable()) << pressed->gameObject()->name;
        // The frame's skip control leaves the pointed control free.
        const PictureChecks::Area skip = PictureChecks::AreaOf(*tutorial().skipBtn->gameObject()->rectTransform());
        const PictureChecks::Area target = PictureChecks::AreaOf(*pressed->gameObject()->rectTransform());
        EXPECT_FALSE(skip.x0 < target.x1 && target.x0 < skip.x1 && skip.y0 < target.y1 && target.y0 < skip.y1)
            << "the skip control covers " << pressed->gameObject()->name;
        const engine::GameObject& canvas = *engine::GameObject::Find("MainCanvas");
        PictureChecks::ExpectTextsFit(canvas, name + code);
        // The tab words, but the one the hand may cover.
        std::vector<const engine::Text*> inked;
        for (int word = 3; word <= 7; ++word) {
            const engine::Text* text = main().textBoxes.at(static_cast<std::size_t>(word)).textBoxes.get();
            const PictureChecks::Area area = PictureChecks::AreaOf(*text->rectTransform());
            if (point.x < area.x0 - 150 || point.x > area.x1 + 150) inked.push_back(text);
        }
        Shoot(name + "Hand_" + code, inked, {});
        MyTime::SetTimeReset();
    }
}

INSTANTIATE_TEST_SUITE_P(Tutorials, TutorialPicturesTest, ::testing::ValuesIn(TutorialCases));

} // namespace
} // namespace tutorial::test::tutorial_steps_TutorialPicturesTest
