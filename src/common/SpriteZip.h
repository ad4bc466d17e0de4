#pragma once

#include "common/Singleton.h"
#include "engine/render/Sprite.h"

#include <memory>
#include <vector>

// The process-wide picture lookup: one sprite list per kind of thing shown, addressed by the index
// of the thing. The intro fills it from its sprite tables when it starts.
class SpriteZip : public Singleton<SpriteZip> {
public:
    using Sprites = std::vector<std::shared_ptr<engine::Sprite>>;

    Sprites unitHeroIcons;
    Sprites unitHeroIllust;
    Sprites unitHeroEffIllust;
    // Story looks: speaker index x 9 + skin index x 108 + look index.
    Sprites unitHeroEmotion;
    Sprites unitNormalIcons;
    Sprites unitNormalIllust;
    Sprites equipments;
    Sprites moneys;
    Sprites scrolls;
    Sprites pieces;
    Sprites tikets;
    // Slot backgrounds: tier, and tier + 12 for the second layer.
    Sprites tierBg;
    Sprites randImage;
    Sprites heroCardIlluset;
    Sprites normalCardIlluset;
    // Story speakers: speaker index + skin index x 12.
    Sprites heroEventIllust;
    Sprites etcImgaes;
    // By boss number (DataManager::GetBossIndexNum).
    Sprites bossIcons;
    Sprites enemyIcons;
};
