#pragma once

#include "common/DungeonType.h"
#include "engine/render/Sprite.h"
#include "ui/SimpleUI.h"

#include <memory>

struct StoryKind;

// The stage list of one story, one SideStageSlot per stage, the first stage lowest; stage
// positions up to the story's progress are open. Each stage is a battle (5 energy, one of the
// day's two free entries of the dungeon) or a story scene.
class SideStagePopup : public SimpleUI {
public:
    static constexpr int StoryStageBase = 1000;

    // Free entries left today in this dungeon, taken at the opening.
    int enterCount = 0;
    DungeonType dungeonType = DungeonType::Destiny;

    void StartUp() override;
    void SetLanguage() override;
    void ButtonFuntion(const std::string& btnname, const std::string& tagname) override;

    using SimpleUI::SetOpenPopUp;
    // Opens the list of story `finctionType` of the destiny stories (kind 0) or side stories (1).
    void SetOpenPopUp(int finctionKind, int finctionType, std::shared_ptr<engine::Sprite> titleBg);
    void SetDestiny(int fictionType);
    void SetIP(int fictionType);

private:
    void Fill(const StoryKind& kind, int fictionType);
};
