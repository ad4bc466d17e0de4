/*
 * Builds the party screen, the unit details and the collection for the lobby's table and links
 * them to buttons and screens made before them.
 */
#include "popups/party/PartyPopup.h"
#include "popups/unit/CharacterInfoPopup.h"
#include "scenes/MainScene/MainSceneParts.h"
#include "scenes/PartyScreens.h"
#include "scenes/StageKit.h"
#include "popups/hero/HeroPopup.h"

using Layer = MainSceneParts::Layer;

engine::GameObject* BuildMainSceneParty(MainSceneParts& parts) {
    engine::GameObject* built = BuildPartyPopup(parts.At(Layer::Tabs), parts.mainPopup, parts.stages.seasonPopup);
    auto* party = built->GetComponent<PartyPopup>();
    // The lobby's party button opens it; the next button index after the screen's own.
    if (engine::Button* entry = parts.EntryButton("ParttySettingBtn"))
        party->btns.emplace_back(entry);
    return built;
}

engine::GameObject* BuildMainSceneUnitInfo(MainSceneParts& parts) {
    engine::GameObject* built = BuildCharacterInfoPopup(parts.At(Layer::Popups), parts.Screen<HeroPopup>("HeroPopup"));
    // The party screen's row comes before this one in the table, so the lookup finds it. In the
    // other order it would return null and the party screen would be left without its unit
    // details, with no message.
    if (auto* party = parts.Screen<PartyPopup>("PartyPopup"))
        party->characterInfoPopup = built->GetComponent<CharacterInfoPopup>();
    return built;
}

engine::GameObject* BuildMainSceneCollection(MainSceneParts& parts) {
    return BuildCollectionManager(parts.At(Layer::Popups));
}
