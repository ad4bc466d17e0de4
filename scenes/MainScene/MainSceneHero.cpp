/*
 * Places the hero screens in the tab and dialog layers, passes them the hero tab's transform, or
 * null when there is no such tab, and returns the hero screen's root.
 */
#include "popups/hero/HeroPopup.h"
#include "scenes/HeroScreens.h"
#include "scenes/MainScene/MainSceneParts.h"
#include "ui/MainPopup.h"
#include "ui/ScreenElements.h"

engine::GameObject* BuildMainSceneHero(MainSceneParts& parts) {
    using Layer = MainSceneParts::Layer;
    engine::Toggle* heroTab = ScreenElements::Toggle(*parts.mainPopup, MainPopup::HeroTab);
    const HeroScreens hero =
        PlaceHeroScreens(parts.At(Layer::Tabs), parts.At(Layer::Dialogs), heroTab ? heroTab->transform() : nullptr);
    return hero.heroPopup->gameObject();
}
