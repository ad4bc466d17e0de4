#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

class GetCharAnimation;
class HeroPopup;

// The hero screen and the reward reveal, on a canvas of the 1080 x 1920 portrait reference.

// The hero screen "HeroPopup" filling `parent`, its popup panel hidden: the detail panel, the hero
// list, the unlock panel "IsOwnPopup" and the level-up and tier-up effects. Its badge goes on
// `badgeParent` (the lobby's hero tab), or on the panel's title bar when there is none. The unit
// details and the weapon and armour chooser wire themselves in (HeroPopup::characterInfoPopup,
// heroWearPopup, and the details' labels into textBoxes 22 to 38).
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
