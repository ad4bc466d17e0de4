// The unit details in the lobby in every language: on a hero with its battle, story and sound pages,
// and on a normal unit. Each shown text fits its box, everything drawn (outside the scrolled
// views) lies on the screen and the glyphs of a few texts are really drawn, read back from the
// picture. The pictures are for a person to look at, in the build folder's "screenshots/units".
#include "../PartyLobbyTest.h"
#include "../PopupPictures.h"

#include <functional>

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
             return std::vector<const engine::Text*>{TextOf(details(), CharacterInfoPopup::NameText),
                                                     TextOf(details(), CharacterInfoPopup::LabelText),
                                                     TextOf(details(), CharacterInfoPopup::FirstDescription),
                                                     TextOf(*heroes(), 22)};
         }},
        {"HeroStory", [&] { tab(CharacterInfoPopup::StoryTab); },
         [&] { return std::vector<const engine::Text*>{TextOf(details(), 21), TextOf(*heroes(), 29)}; }},
        {"HeroSound", [&] { tab(CharacterInfoPopup::SoundTab); },
         [&] { return std::vector<const engine::Text*>{TextOf(*heroes(), 31), TextOf(*heroes(), 38)}; }},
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

} // namespace
