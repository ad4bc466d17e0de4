#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "ui/EndlessHeroToggle.h"
#include "ui/SimpleUI.h"

#include <memory>

class EndlessPopup;

// One hero of the endless screen's list, a toggle of the screen's one group: switched on, it makes
// its hero the endless hero. A hero who is not owned is grey and cannot be switched on.
//
// Scene elements: toggles 0 the toggle; images 0 a hero's icon, 1 a normal unit's; uiObjs 1 the
// chosen mark, shown while the toggle is on.
class UnitSlot : public SimpleUI, public EndlessHeroToggle {
public:
    static constexpr int ChosenMark = 1;

    // The icon of a hero who is not owned.
    std::shared_ptr<engine::Material> grayscale;
    engine::Ref<EndlessPopup> endlessPopup;
    UnitInfo unitInfo{UnitType::Hero, -1, 0};

    void SetUnitSlot(EndlessPopup* popup, bool isOwn, UnitInfo unitinfo) override;
    void ToggleFuntion(const std::string& togglename, const std::string& tagname, bool ison) override;
};
