#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "scenes/StageScreens.h"

#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>

class IconExplainPopup;
class MainPopup;
class OptionPopup;
class UIEffectManager;
class UserLevelUpPopup;
class UserManager;

// What the builders of the lobby scene have made so far, for the builders after them to wire
// into. BuildMainScene calls the lobby's own builders (MainSceneTopBar.cpp, MainSceneHome.cpp,
// MainSceneDialogs.cpp), then builds the table of the other lobby screens (MainSceneScreens.cpp)
// and wires everything by name. The pointers are valid while the scene is being built.
struct MainSceneParts {
    // The drawing layers of the lobby's one canvas, bottom to top: the main screen, the tab screens
    // under the top bar, the top bar with the tab bar, the popups over everything, the dialogs over
    // the popups, the tutorial's frame and the flying currency icons.
    enum class Layer { Home, Tabs, TopBar, Popups, Dialogs, Tutorial, Effects, Count };

    engine::Scene scene;
    std::array<engine::Transform*, static_cast<std::size_t>(Layer::Count)> layers{};
    MainPopup* mainPopup = nullptr;
    UserManager* userManager = nullptr;
    UserLevelUpPopup* userLevelUpPopup = nullptr;
    IconExplainPopup* iconExplainPopup = nullptr;
    OptionPopup* optionPopup = nullptr;
    UIEffectManager* effects = nullptr;
    StageScreens stages{};
    // Buttons the lobby lays out that open a screen of the table ("ParttySettingBtn", "OfflineBtn",
    // "BattlePassBtn", ...): that screen's builder puts each into its btns, so the press reaches it.
    std::map<std::string, engine::Button*, std::less<>> entryButtons{};
    // The screens of the table by object name, as they are built.
    std::map<std::string, engine::GameObject*, std::less<>> screens{};

    engine::Transform* At(Layer layer) const { return layers[static_cast<std::size_t>(layer)]; }
    // The lobby button of that name; none (logged) when the lobby has no such button.
    engine::Button* EntryButton(std::string_view name) const;
    // The component T of a screen of the table built so far; none when there is no such screen.
    template <class T> T* Screen(std::string_view name) const {
        const auto found = screens.find(name);
        return found == screens.end() || !found->second ? nullptr : found->second->GetComponent<T>();
    }
};

// The top bar with its currencies, side buttons and side menu; its dialogs (energy purchase, gem
// purchase, nickname entry, the taken-name notice) go into the dialog layer.
void BuildMainSceneTopBar(MainSceneParts& parts);
// The main screen: the illustration, the campaign party, the campaign stage panel's place and the
// tab bar.
void BuildMainSceneHome(MainSceneParts& parts);
// The options, the account level-up popup, the reward tooltip, the dungeon return's cover and the
// shared notice.
void BuildMainSceneDialogs(MainSceneParts& parts);
// The table of the lobby screens that other parts of the game provide (MainSceneScreens.cpp).
void BuildMainSceneScreens(MainSceneParts& parts);
