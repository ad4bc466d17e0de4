#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "ui/EndlessHeroToggle.h"
#include "ui/SimpleUI.h"

#include <memory>

// A plain hero toggle for the endless screen until the hero screens provide their unit slot: the
// unit's icon in images 0 (grey when not owned) and the toggle in toggles 0, which only an owned
// unit can switch.
class UnitSlotStandIn : public SimpleUI, public EndlessHeroToggle {
public:
    engine::Ref<EndlessPopup> endlessPopup;
    UnitInfo unitInfo{UnitType::Hero, -1, 0};
    std::shared_ptr<engine::Material> grayscale;

    void SetUnitSlot(EndlessPopup* popup, bool isOwn, UnitInfo unitinfo) override;
    void ToggleFuntion(const std::string& togglename, const std::string& tagname, bool ison) override;
};
