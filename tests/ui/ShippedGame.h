#pragma once

#include "common/DataManager.h"
#include "common/SaveXML.h"
#include "common/SpriteZip.h"
#include "engine/core/GameObject.h"
#include "login/IntroManager.h"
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
    SpriteZip::Instance().Clear();
    IntroManager::FillSpriteZip(IntroManager::LoadSpriteTables());
}

} // namespace ui::test
