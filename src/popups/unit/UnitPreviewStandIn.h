#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "popups/unit/UnitPreview.h"

// The battle page's preview until the battle's one-unit preview (MIniInGameInfo) takes its place:
// the unit's icon standing where the preview would fight.
class UnitPreviewStandIn : public engine::Component, public UnitPreview {
public:
    engine::Ref<engine::Image> icon;

    void PlayerActive(const CommonStatusInfo& unit) override;
};
