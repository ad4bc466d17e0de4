#pragma once

#include "common/DataManager.h"
#include "common/SaveXML.h"
#include "common/SpriteTable.h"
#include "common/SpriteZip.h"
#include "engine/core/GameObject.h"
#include "support/TestWorld.h"

#include <string>

namespace ui::test {

// The shipped game and word tables, read the way the intro's loader reads them (13 frames).
inline void LoadShippedTables(engine::test::TestWorld& world) {
    DataManager::Instance().Clear();
    engine::GameObject::Create("SaveXML")->AddComponent<SaveXML>();
    world.Step(13);
}

// The sprite lookup as the intro fills it from the shipped sprite tables.
inline void FillSpriteZip() {
    struct Slot {
        const char* table;
        SpriteZip::Sprites SpriteZip::*list;
    };
    constexpr Slot slots[] = {
        {"HeroIllust", &SpriteZip::unitHeroIllust},
        {"HeroIcon", &SpriteZip::unitHeroIcons},
        {"NormalIllust", &SpriteZip::unitNormalIllust},
        {"NormalIcon", &SpriteZip::unitNormalIcons},
        {"Equipment", &SpriteZip::equipments},
        {"Money", &SpriteZip::moneys},
        {"Scroll", &SpriteZip::scrolls},
        {"Tiket", &SpriteZip::tikets},
        {"Piece", &SpriteZip::pieces},
        {"TierBg", &SpriteZip::tierBg},
        {"RandImage", &SpriteZip::randImage},
        {"HeroCardIlluset", &SpriteZip::heroCardIlluset},
        {"NormalCardIlluset", &SpriteZip::normalCardIlluset},
        {"HeroEmotion", &SpriteZip::unitHeroEmotion},
        {"HeroEvent", &SpriteZip::heroEventIllust},
        {"ETCImage", &SpriteZip::etcImgaes},
        {"BossIcon", &SpriteZip::bossIcons},
        {"EnemyIcon", &SpriteZip::enemyIcons},
    };
    SpriteZip::Instance().Clear();
    for (const Slot& slot : slots)
        if (auto table = SpriteTable::Load(std::string("SpriteTables/") + slot.table))
            SpriteZip::Instance().*slot.list = table->sprties;
}

} // namespace ui::test
