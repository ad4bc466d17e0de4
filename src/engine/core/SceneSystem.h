#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/SceneData.h"
#include "engine/core/SceneManager.h"

namespace engine {

class Engine;

// The scenes of one engine: loaded scenes in load order, pending loads in request order, the
// keep-alive area, the active scene and the scene new roots go to.
class SceneSystem {
public:
    explicit SceneSystem(Engine& engine);
    SceneSystem(const SceneSystem&) = delete;
    SceneSystem& operator=(const SceneSystem&) = delete;

    SceneData* active() const { return activeScene; }
    SceneData& keepAlive() { return keepAliveArea; }
    // Where a new root object goes: the scene being built, else the active scene.
    SceneData* creationTarget() const { return building.empty() ? activeScene : building.back(); }
    const std::vector<std::unique_ptr<SceneData>>& loaded() const { return scenes; }
    SceneData* Find(int handle) const;
    SceneData* FindByName(std::string_view name) const;
    SceneData* At(int index) const;

    void Load(const std::string& name, LoadSceneMode mode);
    AsyncOperation* LoadAsync(const std::string& name, LoadSceneMode mode, bool setActive);
    AsyncOperation* Unload(SceneData* scene);
    bool SetActive(SceneData* scene);
    int count() const;

    // Frame step 12, after the destroys: the single load, then the asynchronous operations.
    void Advance();
    // The quit sequence: every object of the loaded scenes, then of the keep-alive area.
    void DestroyEverything();

private:
    struct PendingLoad {
        std::unique_ptr<SceneData> scene;
        LoadSceneMode mode = LoadSceneMode::Single;
        AsyncOperation* operation = nullptr;
        bool allowSeen = false;
        bool setActive = false;
    };
    struct PendingUnload {
        AsyncOperation* operation;
        std::uint32_t frame;
    };

    // The first of the loaded, then pending scenes that matches.
    template <class Matches> SceneData* FindScene(Matches matches) const;
    std::unique_ptr<SceneData> NewScene(const std::string& name);
    AsyncOperation* NewOperation();
    void Activate(PendingLoad load);
    void DestroyRoots(SceneData& scene);

    Engine& engine;
    std::vector<std::unique_ptr<SceneData>> scenes;
    std::vector<PendingLoad> pending;
    std::optional<PendingLoad> singleLoad;
    std::vector<PendingUnload> unloads;
    std::vector<std::unique_ptr<AsyncOperation>> operations;
    std::vector<SceneData*> building;
    SceneData keepAliveArea;
    SceneData* activeScene = nullptr;
    std::uint64_t activations = 0;
    int nextHandle = 1;
};

} // namespace engine
