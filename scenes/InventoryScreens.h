#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

class HeroPopup;
class HeroWearPopup;
class InventoryPopup;
struct MainSceneParts;

// The inventory, its item slot and the hero's weapon and armour chooser, on a canvas of the
// 1080 x 1920 portrait reference.

// The inventory "InventoryPopup" filling `parent`, its popup panel hidden: the four view tabs, the
// sort button with its drop-down, the synthesis buttons, the list and the equipment, material and
// unit panels. Its badge goes on `badgeParent` (the lobby's inventory tab), or on the list when there
// is none. Its synthesis screen and unit details are wired by the caller (mergePopup,
// characterInfoPopup).
engine::GameObject* BuildInventoryPopup(engine::Transform* parent, engine::Transform* badgeParent = nullptr);
// One item slot of the inventory's, the chooser's and the synthesis screen's lists.
engine::GameObject* BuildItemSlot(engine::Transform* parent);
// The chooser "HeroWearPopup" filling `parent`, its popup panel hidden: the worn piece's header, the
// list, the comparison panel and the cancel button. With `heroScreen`, the hero screen's weapon and
// armour buttons open it.
engine::GameObject* BuildHeroWearPopup(engine::Transform* parent, HeroPopup* heroScreen = nullptr);

// The lobby's places of the two: the inventory in the tab screens' layer with its badge on the
// inventory tab, wired to the unit details (the synthesis screen "MergePopup", built after it, wires
// itself in); the chooser in the popup layer, wired to the hero screen.
engine::GameObject* BuildMainSceneInventory(MainSceneParts& parts);
engine::GameObject* BuildMainSceneHeroWear(MainSceneParts& parts);
