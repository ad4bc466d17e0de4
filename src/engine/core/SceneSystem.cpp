/*
 * Keeps the registry of scene builders and carries out loading, activation and unloading. A
 * request creates its SceneData at once, so it can already be found by handle or name; an additive
 * Load activates it right away, while a single Load waits in singleLoad and a LoadAsync in the
 * pending queue until Advance. Activate moves the data into scenes, which owns the loaded ones,
 * and then runs the builder. Unload takes a scene out again and leaves its operation for a later
 * Advance to complete.
 */
#include "engine/core/SceneSystem.h"

#include <algorithm>
#include <exception>
#include <map>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LifeCycle.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// Built on first use, so registrations made by static initialisers in other source files find it
// ready. std::less<> lets find take a string_view without making a string.
std::map<std::string, SceneManager::Builder, std::less<>>& Builders() {
    static std::map<std::string, SceneManager::Builder, std::less<>> builders;
    return builders;
}

const SceneManager::Builder* FindBuilder(std::string_view name) {
    auto it = Builders().find(name);
    return it == Builders().end() ? nullptr : &it->second;
}

} // namespace

// Registering a name again replaces its builder.
void SceneManager::RegisterScene(const std::string& name, Builder builder) {
    Builders()[name] = std::move(builder);
}

bool SceneManager::IsRegistered(std::string_view name) {
    return FindBuilder(name) != nullptr;
}

SceneSystem::SceneSystem(Engine& engine) : engine(engine) {
    // nextHandle starts at 1, so the keep-alive area gets 1 and the first scene 2; 0 stays the
    // handle of a default Scene.
    keepAliveArea.handle = nextHandle++;
    keepAliveArea.name = "DontDestroyOnLoad";
    keepAliveArea.keepAlive = true;
    keepAliveArea.loaded = true;
    // The engine starts with an empty scene, so objects made before any load have a home.
    auto first = NewScene("Untitled");
    first->loaded = true;
    first->activationOrder = ++activations;
    activeScene = first.get();
    scenes.push_back(std::move(first));
}

std::unique_ptr<SceneData> SceneSystem::NewScene(const std::string& name) {
    auto scene = std::make_unique<SceneData>();
    scene->handle = nextHandle++;
    scene->name = name;
    return scene;
}

// The operations are held by unique_ptr, so the returned pointers stay good when the vector grows.
AsyncOperation* SceneSystem::NewOperation() {
    operations.push_back(std::make_unique<AsyncOperation>());
    return operations.back().get();
}

template <class Matches> SceneData* SceneSystem::FindScene(Matches matches) const {
    for (const auto& s : scenes) {
        if (matches(*s)) return s.get();
    }
    for (const auto& p : pending) {
        if (matches(*p.scene)) return p.scene.get();
    }
    if (singleLoad && matches(*singleLoad->scene)) return singleLoad->scene.get();
    return nullptr;
}

SceneData* SceneSystem::Find(int handle) const {
    if (handle == keepAliveArea.handle) return const_cast<SceneData*>(&keepAliveArea);
    return FindScene([handle](const SceneData& s) { return s.handle == handle; });
}

SceneData* SceneSystem::FindByName(std::string_view name) const {
    return FindScene([name](const SceneData& s) { return s.name == name; });
}

// Counts in the order FindScene searches, the single load last: with 2 loaded and 1 pending, index
// 3 becomes 1, then 0, and gives the single load.
SceneData* SceneSystem::At(int index) const {
    if (index < 0) return nullptr;
    if (index < static_cast<int>(scenes.size())) return scenes[index].get();
    index -= static_cast<int>(scenes.size());
    if (index < static_cast<int>(pending.size())) return pending[index].scene.get();
    index -= static_cast<int>(pending.size());
    return index == 0 && singleLoad ? singleLoad->scene.get() : nullptr;
}

int SceneSystem::count() const {
    return static_cast<int>(scenes.size() + pending.size() + (singleLoad ? 1 : 0));
}

void SceneSystem::Load(const std::string& name, LoadSceneMode mode) {
    if (!FindBuilder(name)) {
        Debug::LogError("Scene '" + name + "' cannot be loaded: no scene of that name is registered");
        return;
    }
    PendingLoad load{NewScene(name), mode, nullptr, false, false};
    if (mode == LoadSceneMode::Single) {
        // A second single request before the next Advance replaces the first, whose scene data
        // goes with it.
        singleLoad = std::move(load);
    } else {
        Activate(std::move(load));
    }
}

AsyncOperation* SceneSystem::LoadAsync(const std::string& name, LoadSceneMode mode, bool setActive) {
    if (!FindBuilder(name)) {
        Debug::LogError("Scene '" + name + "' cannot be loaded: no scene of that name is registered");
        return nullptr;
    }
    AsyncOperation* operation = NewOperation();
    pending.push_back({NewScene(name), mode, operation, false, setActive});
    return operation;
}

void SceneSystem::DestroyRoots(SceneData& scene) {
    // A copy, since destroying may change scene.roots. Roots that hooks add meanwhile are not
    // visited.
    std::vector<Transform*> roots = scene.roots;
    for (Transform* root : roots)
        engine.lifeCycle().DestroyNow(root->gameObject());
}

void SceneSystem::Activate(PendingLoad load) {
    if (load.mode == LoadSceneMode::Single) {
        // The old scenes go first; roots their hooks create meanwhile land in the new scene.
        std::vector<std::unique_ptr<SceneData>> old;
        old.swap(scenes);
        activeScene = load.scene.get();
        for (auto& scene : old)
            DestroyRoots(*scene);
    }
    // The raw pointer stays good when the unique_ptr moves into scenes below.
    SceneData* scene = load.scene.get();
    scene->loaded = true;
    scene->activationOrder = ++activations;
    scenes.push_back(std::move(load.scene));
    if (load.mode == LoadSceneMode::Single || load.setActive || !activeScene) activeScene = scene;
    const SceneManager::Builder* builder = FindBuilder(scene->name);
    LifeCycle& lifeCycle = engine.lifeCycle();
    lifeCycle.BeginBuild();
    // A stack, because a builder can itself load additively; new roots go to the innermost scene.
    building.push_back(scene);
    if (builder) {
        Scene handle(scene->handle);
        try {
            (*builder)(handle);
        } catch (const std::exception& e) {
            // After a failed builder the scene stays loaded with what was made so far, and
            // EndBuild still runs to match BeginBuild.
            Debug::LogException(e, "Builder of scene '" + scene->name + "'");
        }
    }
    // Popped before EndBuild, so roots made by the activation hooks go to the active scene, or to
    // an outer scene still being built.
    building.pop_back();
    lifeCycle.EndBuild();
}

AsyncOperation* SceneSystem::Unload(SceneData* scene) {
    if (singleLoad || !pending.empty()) {
        Debug::LogWarning("A scene cannot unload while a scene load is not done");
        return nullptr;
    }
    auto it = std::find_if(scenes.begin(), scenes.end(), [&](const auto& s) { return s.get() == scene; });
    if (!scene || it == scenes.end()) {
        Debug::LogError("Scene to unload is not loaded");
        return nullptr;
    }
    if (scenes.size() == 1) {
        Debug::LogWarning("Unloading the last loaded scene '" + scene->name + "' is not supported");
        return nullptr;
    }
    // Leaves scenes, and gives up being the active scene, before its roots are destroyed, so
    // creationTarget no longer falls back to it while their hooks run.
    std::unique_ptr<SceneData> leaving = std::move(*it);
    scenes.erase(it);
    if (activeScene == leaving.get()) {
        // The size check above guarantees at least one remaining scene, so next can be
        // dereferenced.
        auto next = std::max_element(scenes.begin(), scenes.end(), [](const auto& a, const auto& b) {
            return a->activationOrder < b->activationOrder;
        });
        activeScene = next->get();
    }
    DestroyRoots(*leaving);
    AsyncOperation* operation = NewOperation();
    unloads.push_back({operation, engine.time().frameCount});
    return operation;
}

bool SceneSystem::SetActive(SceneData* scene) {
    for (const auto& s : scenes) {
        if (s.get() == scene) {
            activeScene = scene;
            return true;
        }
    }
    return false;
}

void SceneSystem::Advance() {
    if (singleLoad) {
        // Moved out and reset first, so a single load requested during Activate is kept for the
        // next Advance.
        PendingLoad load = std::move(*singleLoad);
        singleLoad.reset();
        Activate(std::move(load));
    }
    // Loads activate in request order; one held at 0.9 holds the ones after it.
    while (!pending.empty()) {
        PendingLoad& load = pending.front();
        if (load.operation->progress_ < 0.9f) load.operation->progress_ = 0.9f;
        if (!load.operation->allowSceneActivation) break;
        // Activation waits one more Advance after permission is first seen. With two permitted
        // loads queued, the first activates in the second Advance and the other in the third.
        if (!load.allowSeen) {
            load.allowSeen = true;
            break;
        }
        // Taken off the queue before Activate, because a builder may call LoadAsync, and growing
        // pending would invalidate the reference.
        PendingLoad taken = std::move(load);
        pending.erase(pending.begin());
        AsyncOperation* operation = taken.operation;
        Activate(std::move(taken));
        operation->Complete();
    }
    std::uint32_t frame = engine.time().frameCount;
    for (std::size_t i = 0; i < unloads.size();) {
        PendingUnload& unload = unloads[i];
        // An unload requested in this same frame stops at 0.9 and completes in an Advance of a
        // later one. Erasing puts the next entry at i, so i moves only here.
        if (unload.frame == frame) {
            unload.operation->progress_ = 0.9f;
            ++i;
            continue;
        }
        AsyncOperation* operation = unload.operation;
        unloads.erase(unloads.begin() + static_cast<std::ptrdiff_t>(i));
        operation->Complete();
    }
}

// The scenes are swapped out for the walk and put back at the end with their SceneData alive,
// since activeScene still points into it.
void SceneSystem::DestroyEverything() {
    std::vector<std::unique_ptr<SceneData>> old;
    old.swap(scenes);
    for (auto& scene : old)
        DestroyRoots(*scene);
    DestroyRoots(keepAliveArea);
    // Hooks may have made new roots in the (now empty) active scene; those go too.
    for (auto& scene : old)
        DestroyRoots(*scene);
    scenes.swap(old);
}

} // namespace engine
