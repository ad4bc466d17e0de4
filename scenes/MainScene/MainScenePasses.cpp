/*
 * Builds the four tabbed pass screens in the popup layer, handing each the button that opens it.
 * The buttons come from UserManager's btns, so the top bar has to be built first.
 */
#include "scenes/MainScene/MainSceneParts.h"
#include "scenes/TabbedPassScreens.h"
#include "ui/ScreenElements.h"
#include "ui/UserManager.h"

namespace {

// The top bar's buttons (UserManager's btns) that open the passes.
enum TopBarButtons { LevelPassButton = 6, ChapterPassButton = 7, EventPassButton = 11, EventPass2Button = 12 };

// The index is a slot in UserManager's btns and must match the one the top bar's builder used,
// such as 6 for "GrowthRewardBtn1". Without a UserManager the pass gets null for its button.
engine::Button* TopBarButton(const MainSceneParts& parts, int index) {
    return parts.userManager ? ScreenElements::Button(*parts.userManager, index) : nullptr;
}

engine::Transform* Popups(const MainSceneParts& parts) {
    return parts.At(MainSceneParts::Layer::Popups);
}

} // namespace

engine::GameObject* BuildMainSceneLevelPass(MainSceneParts& parts) {
    return BuildLevelPassPopup(Popups(parts), TopBarButton(parts, LevelPassButton));
}

engine::GameObject* BuildMainSceneChapterPass(MainSceneParts& parts) {
    return BuildChapterPassPopup(Popups(parts), TopBarButton(parts, ChapterPassButton));
}

engine::GameObject* BuildMainSceneEventPass(MainSceneParts& parts) {
    return BuildEventPassManager(Popups(parts), TopBarButton(parts, EventPassButton));
}

engine::GameObject* BuildMainSceneEvent2Pass(MainSceneParts& parts) {
    return BuildEvent2PassManager(Popups(parts), TopBarButton(parts, EventPass2Button));
}
