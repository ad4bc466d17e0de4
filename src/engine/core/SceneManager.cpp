/*
 * Turns the static scene calls and the Scene handles into lookups on the current engine's
 * SceneSystem, which owns the scene data. A Scene holds just a number, so each query resolves it
 * again through data() and falls back to an empty result once the scene is gone. The load, unload
 * and activation calls go through Scenes() and store nothing here.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneSystem.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

SceneSystem& Scenes() {
    return Engine::Current().scenes();
}

} // namespace

// Without an engine, or for the handle 0 of a default Scene, this gives null, so the queries built
// on it still have an answer.
SceneData* Scene::data() const {
    Engine* engine = Engine::CurrentOrNull();
    return engine && handle_ != 0 ? engine->scenes().Find(handle_) : nullptr;
}

const std::string& Scene::name() const {
    static const std::string none;
    SceneData* d = data();
    return d ? d->name : none;
}

bool Scene::isLoaded() const {
    SceneData* d = data();
    return d && d->loaded;
}

int Scene::rootCount() const {
    SceneData* d = data();
    return d ? static_cast<int>(d->roots.size()) : 0;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    if (SceneData* d = data()) {
        for (Transform* t : d->roots)
            roots.push_back(t->gameObject());
    }
    return roots;
}

void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    Scenes().Load(name, mode);
}

AsyncOperation* SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    return Scenes().LoadAsync(name, mode, false);
}

AsyncOperation* SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode, bool setActive) {
    return Scenes().LoadAsync(name, mode, setActive);
}

// Walks the loaded scenes only, so a pending scene of that name is not picked. Passing null leaves
// the logging and the null result to Unload.
AsyncOperation* SceneManager::UnloadSceneAsync(const std::string& name) {
    SceneSystem& scenes = Scenes();
    for (const auto& s : scenes.loaded()) {
        if (s->name == name) return scenes.Unload(s.get());
    }
    return scenes.Unload(nullptr);
}

// Find also reaches pending scenes and the keep-alive area; both become null here, which Unload
// refuses.
AsyncOperation* SceneManager::UnloadSceneAsync(const Scene& scene) {
    SceneSystem& scenes = Scenes();
    SceneData* d = scenes.Find(scene.handle());
    return scenes.Unload(d && d->loaded && !d->keepAlive ? d : nullptr);
}

Scene SceneManager::GetActiveScene() {
    SceneData* active = Scenes().active();
    return active ? Scene(active->handle) : Scene();
}

// Find may give null or a pending scene; SetActive matches loaded scenes only and answers false
// for those.
bool SceneManager::SetActiveScene(const Scene& scene) {
    SceneSystem& scenes = Scenes();
    return scenes.SetActive(scenes.Find(scene.handle()));
}

Scene SceneManager::GetSceneByName(std::string_view name) {
    SceneData* d = Scenes().FindByName(name);
    return d ? Scene(d->handle) : Scene();
}

Scene SceneManager::GetSceneAt(int index) {
    SceneData* d = Scenes().At(index);
    return d ? Scene(d->handle) : Scene();
}

int SceneManager::sceneCount() {
    return Scenes().count();
}

} // namespace engine
