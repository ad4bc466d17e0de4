// The party screen in the lobby in every language: three members with the team power and the list,
// then the slot chooser. Each shown text fits its box, everything drawn (outside the list's view)
// lies on the screen and the glyphs of a few texts are really drawn, read back from the picture.
// The pictures are for a person to look at, in the build folder's "screenshots/party".
#include "../PartyLobbyTest.h"
#include "../PopupPictures.h"

#include <functional>

namespace popups_party_PartyPicturesTest {

namespace {

using Language = GlobalData::LanguegeType;
using party::test::PopupPictures;

class PartyPicturesTest : public party::test::PartyLobbyTest {};

TEST_F(PartyPicturesTest, ThePartyScreenFitsItsTextsOnTheScreenInEveryLanguage) {
    Seat(OwnHero(3, 7, 2), StageType::CampaignStage, 0);
    Seat(OwnUnit(4, 12, 1), StageType::CampaignStage, 1);
    Seat(OwnHero(10, 3, 0), StageType::CampaignStage, 2);
    OwnHero(6, 1, 0);
    for (int kind : {0, 2, 7, 13})
        OwnUnit(kind, kind + 1, kind % 3);
    OpenLobby();
    Settle();
    const std::filesystem::path folder = ScreenshotFolder("party");
    for (int language = 0; language < GlobalData::LanguageCount; ++language) {
        GlobalData::Instance().ChangeLangue(static_cast<Language>(language));
        const std::string code(GlobalData::LanguageNames[static_cast<std::size_t>(language)]);
        OpenParty(StageType::CampaignStage);
        ASSERT_TRUE(party().popupActive());
        world.Step(2);
        PopupPictures::ExpectTextsFit(*party().gameObject(), "Members " + code);
        PopupPictures::ExpectOnScreen(*party().gameObject(), "Members " + code);
        PopupPictures::Shoot(folder, "Party_Members_" + code,
                             {TextOf(party(), 0), TextOf(party(), 1), TextOf(party(), PartyPopup::TeamPowerText),
                              TextOf(party(), PartyPopup::FirstMemberText + 1), TextOf(party(), 4)});

        party().ChoiceEnterUnit(data().heroList[6]);
        world.Step(2);
        PopupPictures::ExpectTextsFit(*party().choiceParty, "Chooser " + code);
        PopupPictures::Shoot(folder, "Party_Chooser_" + code,
                             {TextOf(party(), 16), TextOf(party(), PartyPopup::PlacingLevelText)});
        party().choiceParty->SetActive(false);
    }
}

} // namespace

} // namespace popups_party_PartyPicturesTest
