/*
 * Builds the shop in the tab layer, giving it its tab's transform, or null without that tab, and
 * the dialog layer.
 */
#include "scenes/MainScene/MainSceneParts.h"
#include "scenes/ShopScreens.h"
#include "ui/MainPopup.h"
#include "ui/ScreenElements.h"

engine::GameObject* BuildMainSceneShop(MainSceneParts& parts) {
    engine::Toggle* shopTab = ScreenElements::Toggle(*parts.mainPopup, MainPopup::StoreTab);
    return BuildShopPopup(parts.At(MainSceneParts::Layer::Tabs), shopTab ? shopTab->transform() : nullptr,
                          parts.At(MainSceneParts::Layer::Dialogs));
}
