#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

class GetCharAnimation;
class HeroPopup;

// The hero screen and the reward reveal, on a canvas of the 1080 x 1920 portrait reference.

// The hero screen "HeroPopup" filling `parent`, its popup panel hidden: the detail panel, the hero
// list, the unlock panel "IsOwnPopup" and the level-up and tier-up effects. Its badge goes on
// `badgeParent` (the lobby's hero tab), or on the hero list when there is none. The unit details
// and the weapon and armour chooser wire themselves in: HeroPopup::characterInfoPopup and
// heroWearPopup, and the details' close button "HeroCloseBtn" (into btns from 7 on) and their page,
// header and voice-button labels (into textBoxes 22 to 38), which the hero screen fills.
engine::GameObject* BuildHeroPopup(engine::Transform* parent, engine::Transform* badgeParent = nullptr);
// One slot of the hero list.
engine::GameObject* BuildHeroSlot(engine::Transform* parent);
// The reveal card "GetCharAnimation" filling `parent`, hidden until a reveal shows it.
engine::GameObject* BuildGetCharAnimation(engine::Transform* parent);

// The hero screen under `screens` and its reveal card under `dialogs`, wired to each other.
struct HeroScreens {
    HeroPopup* heroPopup = nullptr;
    GetCharAnimation* getCharAnimation = nullptr;
};
HeroScreens PlaceHeroScreens(engine::Transform* screens, engine::Transform* dialogs,
                             engine::Transform* badgeParent = nullptr);

struct MainSceneParts;
// The lobby's hero tab: the hero screen in the tab screens' layer with its badge on the hero tab,
// and the reveal card in the dialog layer.
engine::GameObject* BuildMainSceneHero(MainSceneParts& parts);
