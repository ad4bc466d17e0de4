// Pictures of the story scene at each kind of speaker in the six languages: every text inside its
// box, every picture on the screen, the line and the name drawn. GAME_SCREENSHOT_DIR keeps them.
#include "StoryTest.h"

#include "engine/backend/PictureFile.h"
#include "engine/backend/Screenshot.h"
#include "engine/ui/RectTransformUtility.h"
#include "scenes/EventScene.h"
#include "tutorial/EventManager.h"

#include <cstdlib>
#include <filesystem>

namespace tutorial::test::tutorial_EventScenePictureTest {
namespace {

using engine::test::PictureFile;

// The layout checks work on the live objects and Ink on a saved picture; BoxOf ties the two
// together by turning a RectTransform into pixels of a 1080 by 1920 picture.
class EventScenePictureTest : public StoryTest {
protected:
    struct Box {
        int x0, y0, x1, y1;
    };

    // The box on the screenshot, from the top left.
    static Box BoxOf(const engine::RectTransform& rect) {
        engine::Vector3 corners[4];
        rect.GetWorldCorners(corners);
        // Corner 0 is the lower left and corner 2 the upper right. Screen y grows upwards and
        // picture y downwards, so the upper edge gives y0: edges at 100 and 300 become 1820 and
        // 1620. Adding 0.5 before the cast rounds to the nearest pixel.
        const engine::Vector2 low = engine::RectTransformUtility::WorldToScreenPoint(nullptr, corners[0]);
        const engine::Vector2 high = engine::RectTransformUtility::WorldToScreenPoint(nullptr, corners[2]);
        return {static_cast<int>(low.x + 0.5f), 1920 - static_cast<int>(high.y + 0.5f), static_cast<int>(high.x + 0.5f),
                1920 - static_cast<int>(low.y + 0.5f)};
    }

    static void ExpectTextsFit(const engine::GameObject& canvas, const std::string& what) {
        for (const engine::Text* text : canvas.GetComponentsInChildren<engine::Text>()) {
            if (text->text.empty()) continue;
            // Width and height are checked apart, because text wrapped to the width of its box can
            // still be too tall for it.
            const engine::Rect box = text->rectTransform()->rect();
            for (const engine::TextLine& line : text->Lines(box.width))
                EXPECT_LE(line.width, box.width)
                    << what << ": " << text->gameObject()->name << " \"" << text->text << "\"";
            EXPECT_LE(text->preferredHeight(), box.height)
                << what << ": " << text->gameObject()->name << " \"" << text->text << "\"";
        }
    }
    static void ExpectOnScreen(const engine::GameObject& canvas, const std::string& what) {
        for (const engine::Graphic* graphic : canvas.GetComponentsInChildren<engine::Graphic>()) {
            const Box box = BoxOf(*graphic->rectTransform());
            EXPECT_TRUE(box.x0 >= 0 && box.y0 >= 0 && box.x1 <= 1080 && box.y1 <= 1920)
                << what << ": " << graphic->gameObject()->name << " at " << box.x0 << "," << box.y0 << " to " << box.x1
                << "," << box.y1;
        }
    }
    // The pixels of the text's box in the text's own colour: its glyphs.
    static int Ink(const PictureFile& picture, const engine::Text& text) {
        const Box box = BoxOf(*text.rectTransform());
        const int r = static_cast<int>(text.color.r * 255), g = static_cast<int>(text.color.g * 255),
                  b = static_cast<int>(text.color.b * 255);
        // The box is cut to the picture so that no pixel outside it is asked for. The tolerance of
        // 60 per channel lets in glyph edges that are blended with the background.
        return picture.Count(std::max(box.x0, 0), std::max(box.y0, 0), std::min(box.x1, 1080), std::min(box.y1, 1920),
                             [&](const PictureFile::Pixel& p) {
                                 return std::abs(p.r - r) < 60 && std::abs(p.g - g) < 60 && std::abs(p.b - b) < 60;
                             });
    }

    std::filesystem::path Folder() const {
        const char* folder = std::getenv("GAME_SCREENSHOT_DIR");
        return folder ? std::filesystem::path(folder) : world.persistentPath();
    }
};

TEST_F(EventScenePictureTest, EverySpeakerShowsItsLineAndNameInsideTheirBoxesInEveryLanguage) {
    struct Shot {
        const char* name;
        // The line of the chapter shown.
        int line;
        int speaker;
    };
    // Side story 0, stage 3: the narration, two heroes, the unnamed speaker, a hero calling the
    // player, the player.
    const Shot shots[] = {
        {"Hero", 4, 0},
        {"Narration", 0, Event::NarrationSpeaker},
        {"Unnamed", 3, Event::UnnamedSpeaker},
        {"Player", 5, Event::PlayerSpeaker},
    };
    UserData::Instance().userInfo.nickName = "Luna";
    GameStatic::stageType = StageType::IPStage;
    GameStatic::chapterIndex = 3;
    for (int language = 0; language < GlobalData::LanguageCount; ++language) {
        // The language is changed before the load, so the scene starts with its dialogue and names
        // in that language.
        GlobalData::Instance().ChangeLangue(static_cast<GlobalData::LanguegeType>(language));
        const std::string languageName(GlobalData::LanguageNames[static_cast<std::size_t>(language)]);
        engine::SceneManager::LoadScene(EventSceneName);
        world.Step(2);
        // Found again after each load, since the load replaces the scene's objects and references
        // from the language before would dangle.
        Event& dialogue = engine::FindObjectOfType<EventManager>()->gameEvent;
        const engine::GameObject& canvas = *engine::GameObject::Find("EventCanvas");
        for (const Shot& shot : shots) {
            const std::string what = languageName + " " + shot.name;
            SCOPED_TRACE(what);
            // Ties the shot to the story table: if lines move there, this fails instead of a
            // picture of the wrong speaker being checked.
            ASSERT_EQ(dialogue.eventInfos.at(static_cast<std::size_t>(shot.line))->UnitIndex(), shot.speaker);
            // Setting the number and then calling NextEvent jumps straight to that line, which
            // lets the shots run out of order: 4, 0, 3, 5.
            dialogue.eventCurrentNum = shot.line;
            dialogue.NextEvent();
            ASSERT_TRUE(world.StepUntil([&] { return dialogue.eventCurrentNum == shot.line + 1; }, 600));
            world.Step(2);
            ExpectTextsFit(canvas, what);
            ExpectOnScreen(canvas, what);
            // Shot and language both go into the name, so the pictures of one run do not overwrite
            // each other.
            const std::filesystem::path file =
                Folder() / ("Event_" + std::string(shot.name) + "_" + languageName + ".png");
            ASSERT_TRUE(engine::Screenshot(file.string()));
            const PictureFile picture(file);
            ASSERT_TRUE(picture.loaded());
            // A text can fit its box and still not be drawn, for example when the font lacks its
            // glyphs; the pixel counts catch a line or a name that leaves next to nothing on the
            // picture.
            EXPECT_GT(Ink(picture, *dialogue.infoText), 300) << "the line \"" << dialogue.infoText->text << "\"";
            EXPECT_GT(Ink(picture, *dialogue.nameText), 100) << "the name \"" << dialogue.nameText->text << "\"";
        }
    }
}

} // namespace
} // namespace tutorial::test::tutorial_EventScenePictureTest
