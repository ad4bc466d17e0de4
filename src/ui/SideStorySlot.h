#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "ui/SimpleUI.h"

#include <memory>

class SideStagePopup;

// One story of a story chooser; a press opens the story's stage list. Type 4 is the closed fifth
// slot that no press opens.
class SideStorySlot : public SimpleUI {
public:
    static constexpr int ClosedType = 4;

    engine::Ref<SideStagePopup> sideStagePopup;
    // 0 a destiny story, 1 a side story.
    int fictionKind = 0;
    // Story type 0 to 3; 4 for the closed slot.
    int fictionType = 0;
    // The grey look of a story that cannot be chosen.
    std::shared_ptr<engine::Material> grayscale;

    void StartUp() override;
    void ButtonFuntion(const std::string& btnname, const std::string& tagname) override;

    void SetDestinySlot(SideStagePopup* stages, int type, std::shared_ptr<engine::Sprite> bg);
    // A side story is open when the player owns one of its three heroes (3 x type to 3 x type + 2).
    void SetIPSlot(SideStagePopup* stages, int type, std::shared_ptr<engine::Sprite> bg);
};
