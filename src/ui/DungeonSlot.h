#pragma once

#include "common/DungeonType.h"
#include "engine/render/Sprite.h"
#include "ui/SimpleUI.h"

#include <memory>

// One dungeon of the dungeon menu: its title, description, remaining time and the free entries
// left today; a press opens the dungeon's screen through the menu.
class DungeonSlot : public SimpleUI {
public:
    DungeonType dungeonType = DungeonType::None;

    void StartUp() override;
    void ButtonFuntion(const std::string& btnname, const std::string& tagname) override;

    void SetDungeon(DungeonType type, std::shared_ptr<engine::Sprite> bg);
};
