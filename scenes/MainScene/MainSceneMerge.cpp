/*
 * Builds the synthesis screen and its result popup in the popup layer, and links the synthesis
 * screen and the inventory in both directions. It has to run after the inventory is built, because
 * the lookup happens here once.
 */
#include "popups/inventory/InventoryPopup.h"
#include "popups/merge/MergePopup.h"
#include "popups/merge/MergeResultPopup.h"
#include "scenes/MainScene/MainSceneParts.h"
#include "scenes/MergeScreens.h"

using Layer = MainSceneParts::Layer;

engine::GameObject* BuildMainSceneMerge(MainSceneParts& parts) {
    engine::GameObject* built = BuildMergePopup(parts.At(Layer::Popups));
    auto* merge = built->GetComponent<MergePopup>();
    // Over the synthesis screen.
    merge->mergeResultPopup = BuildMergeResultPopup(parts.At(Layer::Popups))->GetComponent<MergeResultPopup>();
    // Without an inventory both links stay unset, and the synthesis screen is still returned.
    if (auto* inventory = parts.Screen<InventoryPopup>("InventoryPopup")) {
        merge->inventoryPopup = engine::Ref<SimpleUI>(inventory);
        inventory->mergePopup = engine::Ref<MergeScreen>(merge);
    }
    return built;
}
