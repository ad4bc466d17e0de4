/*
 * Drives the pool, the loader and the patcher from key presses. Update looks the keys up in a
 * table of member functions, so the buttons and the keys run the same methods. Taking a cube is
 * asynchronous: it enters the list only once the pool has delivered it, and UnloadBundle can give
 * back only what is in the list by then.
 */
#include "VestaPatch/DemoTester.h"

#include "VestaPatch/VestaLoader.h"
#include "VestaPatch/VestaPatcher.h"
#include "VestaPatch/VestaPool.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"

#include <array>

namespace Orin::VestaPatch {

namespace {

struct KeyAction {
    engine::KeyCode key;
    void (DemoTester::*action)();
};

// A further key needs only a row here, with an action that takes no arguments and returns nothing.
constexpr std::array Keys{
    KeyAction{engine::KeyCode::Q, &DemoTester::LoadBundle},    KeyAction{engine::KeyCode::W, &DemoTester::UnloadBundle},
    KeyAction{engine::KeyCode::Z, &DemoTester::ResetAndPatch}, KeyAction{engine::KeyCode::A, &DemoTester::LoadScene},
    KeyAction{engine::KeyCode::S, &DemoTester::UnloadScene},
};

constexpr float SpreadRadius = 5.0f;

} // namespace

void DemoTester::Awake() {
    engine::DontDestroyOnLoad(gameObject());
}

void DemoTester::Update() {
    for (const KeyAction& key : Keys)
        if (engine::Input::GetKeyDown(key.key)) (this->*key.action)();
}

void DemoTester::LoadBundle() {
    TakeCube(this);
}

// Static, with the tester passed as a Ref, because the tester may be destroyed while the pool is
// still loading; the Ref can be tested after the wait, where a plain this could not.
engine::Task<void> DemoTester::TakeCube(engine::Ref<DemoTester> self) {
    engine::Ref<engine::GameObject> cube = co_await VestaPool::GetGameObjectAsync(CubeTemplate);
    if (!cube) co_return;
    // With the tester gone no list would hold the cube, so it goes straight back to the pool.
    if (!self) {
        VestaPool::ReleaseGameObject(cube.get());
        co_return;
    }
    // Scales a point of the unit sphere: (0, 0.6, 0) becomes (0, 3, 0).
    cube->transform()->SetPosition(engine::Random::insideUnitSphere() * SpreadRadius);
    self->list.push_back(cube);
}

void DemoTester::UnloadBundle() {
    if (list.empty()) return;
    engine::Ref<engine::GameObject> cube = list.front();
    list.pop_front();
    VestaPool::ReleaseGameObject(cube.get());
}

void DemoTester::LoadScene() {
    VestaLoader::LoadSceneAsync(BundleScene, engine::LoadSceneMode::Additive);
}

void DemoTester::UnloadScene() {
    VestaLoader::UnloadSceneAsync(BundleScene);
}

// The pools go before the loader because a pool being destroyed hands its template back to the
// loader. The patcher forgets its old state before the new patch starts.
void DemoTester::ResetAndPatch() {
    VestaPool::Reset();
    VestaLoader::Reset();
    VestaPatcher::Reset();
    VestaPatcher::AutoPatch();
}

} // namespace Orin::VestaPatch
