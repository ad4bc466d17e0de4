#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

struct MainSceneParts;

// The synthesis screen and its result popup, on a canvas of the 1080 x 1920 portrait reference.

// The synthesis screen "MergePopup" filling `parent`, its popup panel hidden: the three chosen
// items, the merge and merge-all buttons, the sort button with its drop-down, the list of item
// slots and the cancel button. Its inventory and result popup are wired by the caller.
engine::GameObject* BuildMergePopup(engine::Transform* parent);
// The result popup "MergeResultPopup" filling `parent`, hidden: the single result's frame with the
// unit and equipment details, the list of several results and the done button.
engine::GameObject* BuildMergeResultPopup(engine::Transform* parent);

// The lobby's place of the two, in the popup layer over the inventory tab: the synthesis screen
// wired to its result popup and, both ways, to the inventory built before it.
engine::GameObject* BuildMainSceneMerge(MainSceneParts& parts);
