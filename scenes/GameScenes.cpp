/*
 * Pairs the name of a scene with the function that builds it and passes these pairs to the
 * SceneManager in one loop. Function pointers are registered, not finished scenes.
 */
#include "scenes/GameScenes.h"

#include "engine/core/SceneManager.h"
#include "scenes/EventScene.h"
#include "scenes/InGame/InGameScene.h"
#include "scenes/IntroScene.h"
#include "scenes/Loading.h"
#include "scenes/LoginScene.h"
#include "scenes/MainScene/MainScene.h"
#include "scenes/NetWorkTestScene.h"
#include "scenes/TutorialScene.h"
#include "ui/SceneSystem.h"

#include <array>

namespace {

// The name is kept as a pointer, so its text has to live as long as the program.
struct SceneBuilder {
    const char* name;
    void (*build)(engine::Scene&);
};

// The array's length follows from its entries, so adding a line is enough for the loop below to
// register it.
constexpr std::array Scenes{
    SceneBuilder{SceneSystem::LoadingScene, BuildLoading},
    SceneBuilder{FirstScene, BuildIntroScene},
    SceneBuilder{"LoginScene", BuildLoginScene},
    SceneBuilder{"NetWorkTestScene", BuildNetWorkTestScene},
    SceneBuilder{InGameSceneName, BuildInGameScene},
    SceneBuilder{MainSceneName, BuildMainScene},
    SceneBuilder{EventSceneName, BuildEventScene},
    SceneBuilder{TutorialSceneName, BuildTutorialScene},
};

} // namespace

void RegisterGameScenes() {
    for (const SceneBuilder& scene : Scenes)
        engine::SceneManager::RegisterScene(scene.name, scene.build);
}
