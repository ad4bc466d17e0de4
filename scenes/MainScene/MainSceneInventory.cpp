/*
 * Places the inventory and the weapon and armour chooser in their lobby layers and links them to
 * other screens. Those screens are looked up by name once, during the call, so the unit details
 * and the hero screen must be built first for the links to be made.
 */
#include "popups/hero/HeroPopup.h"
#include "popups/inventory/InventoryPopup.h"
#include "scenes/InventoryScreens.h"
#include "scenes/MainScene/MainSceneParts.h"
#include "ui/MainPopup.h"
#include "ui/ScreenElements.h"

using Layer = MainSceneParts::Layer;

engine::GameObject* BuildMainSceneInventory(MainSceneParts& parts) {
    engine::Toggle* tab = ScreenElements::Toggle(*parts.mainPopup, MainPopup::InventoryTab);
    engine::GameObject* built = BuildInventoryPopup(parts.At(Layer::Tabs), tab ? tab->transform() : nullptr);
    auto* inventory = built->GetComponent<InventoryPopup>();
    // The reference has the interface type CharacterInfoScreen, so the inventory does not depend
    // on the concrete unit details screen.
    inventory->characterInfoPopup =
        engine::Ref<CharacterInfoScreen>(parts.Screen<CharacterInfoScreen>("CharacterInfoPopup"));
    // The synthesis screen, built after it, wires itself in (BuildMainSceneMerge).
    return built;
}

engine::GameObject* BuildMainSceneHeroWear(MainSceneParts& parts) {
    return BuildHeroWearPopup(parts.At(Layer::Popups), parts.Screen<HeroPopup>("HeroPopup"));
}
