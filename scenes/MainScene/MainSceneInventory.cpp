#include "popups/hero/HeroPopup.h"
#include "popups/inventory/InventoryPopup.h"
#include "popups/inventory/MergeScreenStandIn.h"
#include "scenes/InventoryScreens.h"
#include "scenes/MainScene/MainSceneParts.h"
#include "ui/MainPopup.h"
#include "ui/ScreenElements.h"

using Layer = MainSceneParts::Layer;

engine::GameObject* BuildMainSceneInventory(MainSceneParts& parts) {
    engine::Toggle* tab = ScreenElements::Toggle(*parts.mainPopup, MainPopup::InventoryTab);
    engine::GameObject* built = BuildInventoryPopup(parts.At(Layer::Tabs), tab ? tab->transform() : nullptr);
    auto* inventory = built->GetComponent<InventoryPopup>();
    inventory->characterInfoPopup =
        engine::Ref<CharacterInfoScreen>(parts.Screen<CharacterInfoScreen>("CharacterInfoPopup"));
    MergeScreen* merge = parts.Screen<MergeScreen>("MergePopup");
    if (!merge) {
        // The synthesis place still holds its stand-in: it opens, finds no candidates and leads back.
        if (auto* place = parts.Screen<SimpleUI>("MergePopup")) {
            auto* standIn = place->gameObject()->AddComponent<MergeScreenStandIn>();
            standIn->screen = place;
            standIn->inventoryPopup = inventory;
            merge = standIn;
        }
    }
    inventory->mergePopup = engine::Ref<MergeScreen>(merge);
    return built;
}

engine::GameObject* BuildMainSceneHeroWear(MainSceneParts& parts) {
    return BuildHeroWearPopup(parts.At(Layer::Popups), parts.Screen<HeroPopup>("HeroPopup"));
}
