// The unit details in the lobby in every language: on a hero with its battle, story and sound pages,
// and on a normal unit. Each shown text fits its box, everything drawn (outside the scrolled
// views) lies on the screen and the glyphs of a few texts are really drawn, read back from the
// picture. The pictures are for a person to look at, in the build folder's "screenshots/units".
#include "../PartyLobbyTest.h"
#include "../PopupPictures.h"

#include "battle/attack/Attack.h"
#include "battle/squad/MIniInGameInfo.h"
#include "engine/backend/PictureFile.h"
#include "engine/render/Camera.h"

#include <functional>

namespace popups_unit_UnitPicturesTest {

namespace {

using Language = GlobalData::LanguegeType;
using party::test::PopupPictures;

class UnitPicturesTest : public party::test::PartyLobbyTest {
protected:
    UnitPicturesTest() {
        goods().experienceScroll[0] = 7;
        OwnHero(5, 8, 2);
        OwnHero(1, 4, 1);
        OwnHero(9, 2, 0);
        OwnUnit(3, 5, 1);
        OwnUnit(0, 9, 0);
        Seat(data().heroList[5], StageType::CampaignStage, 0);
        OpenLobby();
        Settle();
    }

    struct View {
        const char* name;
        std::function<void()> open;
        std::function<std::vector<const engine::Text*>()> inked;
    };
};

TEST_F(UnitPicturesTest, TheDetailsFitTheirTextsOnTheScreenInEveryLanguage) {
    const std::filesystem::path folder = ScreenshotFolder("units");
    const auto hero = data().heroList[5];
    const auto normal = data().ownItemList[ItemType::Unit][3][0];
    const auto tab = [](int index) { details().toggles[static_cast<std::size_t>(index)]->SetIsOn(true); };
    const auto heroes = [] { return &Named<HeroPopup>("HeroPopup"); };
    const View views[] = {
        {"HeroBattle", [&] { details().Open(hero, false); },
         [&] {
             return std::vector<const engine::Text*>{
                 TextOf(details(), CharacterInfoPopup::NameText), TextOf(details(), CharacterInfoPopup::LabelText),
                 TextOf(details(), CharacterInfoPopup::FirstDescription), TextOf(*heroes(), 22)};
         }},
        {"HeroStory", [&] { tab(CharacterInfoPopup::StoryTab); },
         [&] {
             return std::vector<const engine::Text*>{TextOf(details(), 21), TextOf(*heroes(), 29)};
         }},
        {"HeroSound", [&] { tab(CharacterInfoPopup::SoundTab); },
         [&] {
             return std::vector<const engine::Text*>{TextOf(*heroes(), 31), TextOf(*heroes(), 38)};
         }},
        {"Normal", [&] { details().Open(normal, true); },
         [&] {
             return std::vector<const engine::Text*>{TextOf(details(), CharacterInfoPopup::FirstDescription + 1),
                                                     TextOf(details(), CharacterInfoPopup::ScrollText),
                                                     TextOf(details(), CharacterInfoPopup::EnterText)};
         }},
    };
    for (int language = 0; language < GlobalData::LanguageCount; ++language) {
        GlobalData::Instance().ChangeLangue(static_cast<Language>(language));
        const std::string code(GlobalData::LanguageNames[static_cast<std::size_t>(language)]);
        for (const View& view : views) {
            view.open();
            world.Step(2);
            const std::string what = std::string(view.name) + " " + code;
            PopupPictures::ExpectTextsFit(*details().gameObject(), what);
            PopupPictures::ExpectOnScreen(*details().gameObject(), what);
            PopupPictures::Shoot(folder, "Unit_" + std::string(view.name) + "_" + code, view.inked());
        }
        details().SetClosePopUp(0);
    }
}

// The battle page's live preview: the hero stands near the bottom of its view and its shots fly up
// through the view, seen in the picture in Korean and in English.
TEST_F(UnitPicturesTest, TheBattlePageShowsTheUnitAndItsShotsInKoreanAndEnglish) {
    const std::filesystem::path folder = ScreenshotFolder("units");
    const auto hero = data().heroList[1]; // fires a piercing shot straight up
    for (const Language language : {Language::kr, Language::en}) {
        GlobalData::Instance().ChangeLangue(language);
        const std::string code(GlobalData::LanguageNames[static_cast<std::size_t>(language)]);
        details().Open(hero, false);
        const auto* preview = dynamic_cast<const MIniInGameInfo*>(details().mIniInGameInfo.get());
        ASSERT_NE(preview, nullptr);
        const engine::Camera* eye = preview->GetComponentInChildren<engine::Camera>();
        ASSERT_NE(eye, nullptr);
        // Until a shot flies in the upper half of the view, above the unit and its gauge.
        const auto shotHigh = [&] {
            const engine::Vector3 centre = eye->transform()->position();
            for (const Attack* shot : preview->GetComponentsInChildren<Attack>()) {
                const engine::Vector3 at = shot->transform()->position();
                if (at.y > centre.y + 0.2f && at.y < centre.y + eye->orthographicSize - 0.2f &&
                    std::abs(at.x - centre.x) < eye->orthographicSize)
                    return true;
            }
            return false;
        };
        world.Step(30);
        ASSERT_TRUE(world.StepUntil(shotHigh, 600)) << code << ": the hero fires";
        const engine::GameObject* view = nullptr;
        for (const engine::Graphic* graphic : details().GetComponentsInChildren<engine::Graphic>())
            if (graphic->gameObject()->name == "View") view = graphic->gameObject();
        ASSERT_NE(view, nullptr);
        const PopupPictures::Area area = PopupPictures::AreaOf(*view->rectTransform());
        const std::string name = "Unit_Preview_" + code;
        PopupPictures::Shoot(
            folder, name,
            {TextOf(details(), CharacterInfoPopup::NameText), TextOf(details(), CharacterInfoPopup::LabelText)});
        const engine::test::PictureFile picture(folder / (name + ".png"));
        // What differs from the preview's ground: the unit in the lower half, a shot above it.
        const auto drawn = [](const engine::test::PictureFile::Pixel& p) {
            return std::abs(p.r - 31) + std::abs(p.g - 51) + std::abs(p.b - 41) > 40;
        };
        const int middle = (area.y0 + area.y1) / 2;
        EXPECT_GT(picture.Count(area.x0, middle, area.x1, area.y1, drawn), 300) << code << ": the unit";
        EXPECT_GT(picture.Count(area.x0, area.y0, area.x1, middle, drawn), 40) << code << ": its shot";
        details().SetClosePopUp(0);
    }
}

} // namespace

} // namespace popups_unit_UnitPicturesTest
