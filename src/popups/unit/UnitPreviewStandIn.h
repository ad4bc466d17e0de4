#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "popups/unit/UnitPreview.h"

// The battle page's preview in the lobby: the unit's icon standing where it would fight. The
// battle's one-unit preview (MIniInGameInfo) draws its unit in the world, which the lobby's
// canvases cover, so the lobby shows this until it has a view of the preview's world.
class UnitPreviewStandIn : public engine::Component, public UnitPreview {
public:
    engine::Ref<engine::Image> icon;

    void PlayerActive(const CommonStatusInfo& unit) override;
};
