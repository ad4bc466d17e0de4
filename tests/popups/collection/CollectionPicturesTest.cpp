// The monster collection in the lobby in every language, with met and claimed monsters. Each shown
// text fits its box, everything drawn (outside the list's view) lies on the screen and the glyphs of
// a few texts are really drawn, read back from the picture. The pictures are for a person to look
// at, in the build folder's "screenshots/collection".
#include "../PartyLobbyTest.h"
#include "../PopupPictures.h"

#include "common/BaseSave.h"
#include "popups/collection/CollectionSlot.h"
#include "popups/collection/MonsterCollection.h"

#include <cstdint>

namespace popups_collection_CollectionPicturesTest {

namespace {

using Language = GlobalData::LanguegeType;
using party::test::PopupPictures;

class CollectionPicturesTest : public party::test::PartyLobbyTest {};

TEST_F(CollectionPicturesTest, TheCollectionFitsItsTextsOnTheScreenInEveryLanguage) {
    std::vector<std::int32_t> stored(MonsterCollection::Entries().size(), MonsterCollection::NotMet);
    for (int met : {0, 4, 9, 30})
        stored[static_cast<std::size_t>(met)] = MonsterCollection::Met;
    for (int claimed : {2, 27})
        stored[static_cast<std::size_t>(claimed)] = MonsterCollection::Claimed;
    BaseSave::SaveBinary(MonsterCollection::SaveKey, stored);
    OpenLobby();
    Settle();
    const std::filesystem::path folder = ScreenshotFolder("collection");
    for (int language = 0; language < GlobalData::LanguageCount; ++language) {
        GlobalData::Instance().ChangeLangue(static_cast<Language>(language));
        const std::string code(GlobalData::LanguageNames[static_cast<std::size_t>(language)]);
        finger.Click("CollcetionsBtn");
        world.Step(2);
        ASSERT_TRUE(collection().popupActive());
        PopupPictures::ExpectTextsFit(*collection().gameObject(), code);
        PopupPictures::ExpectOnScreen(*collection().gameObject(), code);
        const auto* first = collection().scrollslots[0]->GetComponent<CollectionSlot>();
        const auto* claimed = collection().scrollslots[1]->GetComponent<CollectionSlot>();
        PopupPictures::Shoot(folder, "Collection_" + code,
                             {TextOf(collection(), 0), TextOf(collection(), 1), first->texts[0].get(),
                              first->texts[3].get(), TextOf(*first, 0), TextOf(*claimed, 1)});
        collection().SetClosePopUp(0);
        world.Step();
    }
}

} // namespace

} // namespace popups_collection_CollectionPicturesTest
