/*
 * Checks the life of pooled instances, from a patched bundle through the loader to a pool and
 * back. Patch sets up the pool settings and installs bundles for two templates, then Get asks for
 * instances and waits for them. PoolOf and TemplateReferences look into the maps of the pool and
 * the loader, so a test can see that a pool and its template come and go together. Destroyed
 * objects are checked after a further world step.
 */
#include "PatchFixture.h"

#include "VestaPatch/VestaLoader.h"
#include "VestaPatch/VestaPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/io/Resources.h"

#include <gtest/gtest.h>

namespace VestaPatch_VestaPoolTest {

using namespace Orin::VestaPatch;
using engine::GameObject;
using engine::LogType;
using engine::Ref;

namespace {

constexpr const char* Cube = "Assets/Pool/Cube.prefab";
constexpr const char* Sphere = "Assets/Pool/Sphere.prefab";

class VestaPoolTest : public test::PatchFixture {
protected:
    VestaPoolTest() {
        // Each bundle refers to its template by a name such as Test/Cube, so both must be
        // registered here before an instance is requested. The lambda copies a pointer to a string
        // literal, which stays valid after the loop.
        for (const char* shape : {"Cube", "Sphere"})
            engine::Resources::Add<engine::Template>(
                std::string("Test/") + shape, std::make_shared<engine::Template>([shape](engine::Transform* parent) {
                    return GameObject::Create(shape, parent);
                }));
    }

    void Patch(VestaPatchData settings = FastSettings()) {
        VestaPool::Init(std::make_shared<VestaPatchData>(settings));
        PatchWith({{Cube, "Test/Cube"}, {Sphere, "Test/Sphere"}});
    }
    GameObject* Get(const std::string& path = Cube) { return Await(VestaPool::GetGameObjectAsync(path)).get(); }
    static std::shared_ptr<GameObjectPool> PoolOf(const std::string& path) {
        const auto found = VestaPool::Pools().find(path);
        return found == VestaPool::Pools().end() ? nullptr : found->second;
    }
    // Gives -1 when the loader has no entry for the bundle, which keeps a released template apart
    // from an entry whose count is 0.
    static int TemplateReferences(const std::string& bundle) {
        const auto found = VestaLoader::AssetNameCaches().find(bundle);
        return found == VestaLoader::AssetNameCaches().end() ? -1 : found->second->ReferenceCount;
    }
};

} // namespace

TEST_F(VestaPoolTest, APoolHandsOutAndTakesBackInstancesUpToItsCap) {
    Patch();
    // Refs are kept rather than plain pointers because two of the instances will be destroyed, and
    // a Ref can then be tested without touching freed memory.
    std::vector<Ref<GameObject>> made;
    for (int i = 0; i < 7; ++i)
        made.emplace_back(Get());
    std::shared_ptr<GameObjectPool> pool = PoolOf(Cube);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->ReferenceCount(), 7);
    EXPECT_EQ(made[0]->name, "Cube(Clone)");
    EXPECT_TRUE(made[0]->activeSelf());
    EXPECT_EQ(TemplateReferences("assets/pool/cube"), 1) << "one loader reference per pool";

    for (const Ref<GameObject>& instance : made)
        VestaPool::ReleaseGameObject(instance.get());
    // The instances over the cap are gone after this step; with seven released and a cap of five,
    // two Refs turn false.
    world.Step(1);
    EXPECT_EQ(pool->ReferenceCount(), 0);
    EXPECT_EQ(pool->FreeCount(), 5);
    int kept = 0;
    for (const Ref<GameObject>& instance : made)
        if (instance) {
            ++kept;
            EXPECT_FALSE(instance->activeSelf()) << "a kept instance waits inactive";
        }
    EXPECT_EQ(kept, 5) << "the two beyond the cap are destroyed";

    // Instances were released in the order they were made, so made[0] is at the head of the free
    // ones. Taking it leaves one in use and four free.
    EXPECT_EQ(Get(), made[0].get()) << "the oldest free instance comes back first";
    EXPECT_TRUE(made[0]->activeSelf());
    EXPECT_EQ(pool->ReferenceCount(), 1);
    EXPECT_EQ(pool->FreeCount(), 4);
}

TEST_F(VestaPoolTest, AnIdlePoolIsDestroyedWithItsTemplateOnceItsIdleTimeHasPassed) {
    Patch();
    Ref<GameObject> instance = Get();
    // Time passes while the instance is in use, so the bounds below show that the 30 s count from
    // the release and not from the pool's creation.
    world.Step(10);
    VestaPool::ReleaseGameObject(instance.get());
    const float releasedAt = engine::Time::time();
    // This share keeps the pool object alive after it leaves the map, so the free instances must
    // be destroyed by the release itself and not by the pool's destructor.
    std::shared_ptr<GameObjectPool> pool = PoolOf(Cube);
    ASSERT_TRUE(world.StepUntil(
        [&] {
            VestaPool::Update();
            return PoolOf(Cube) == nullptr;
        },
        2000));
    const float gone = engine::Time::time();
    EXPECT_GE(gone, releasedAt + 30.0f);
    // The upper bound leaves two frames for Update to notice that the idle time has run out.
    EXPECT_LT(gone, releasedAt + 30.0f + 2 * engine::test::TestWorld::FrameStep);
    world.Step(1);
    EXPECT_FALSE(instance) << "its free instances are destroyed";
    EXPECT_EQ(TemplateReferences("assets/pool/cube"), -1) << "and its template released";
}

TEST_F(VestaPoolTest, APoolWithoutAutoReleaseStays) {
    VestaPatchData settings = FastSettings();
    settings.poolEnableAutoRelease = false;
    Patch(settings);
    VestaPool::ReleaseGameObject(Get());
    // The condition stays false, so the run uses up its whole limit of 2400 steps, more than the
    // 2000 within which the test above sees an idle pool go.
    world.StepUntil(
        [] {
            VestaPool::Update();
            return false;
        },
        60 * 40);
    EXPECT_NE(PoolOf(Cube), nullptr);
}

// Of the three releases that change nothing, two are logged. The repeat before the step passes
// silently, while the one after it no longer finds the PooledObject marker, and the stranger never
// had one.
TEST_F(VestaPoolTest, ASecondReleaseChangesNothingAndAnUnmarkedObjectIsOnlyLogged) {
    Patch();
    GameObject* instance = Get();
    VestaPool::ReleaseGameObject(instance);
    VestaPool::ReleaseGameObject(instance);
    EXPECT_EQ(PoolOf(Cube)->FreeCount(), 1);
    world.Step(1);
    VestaPool::ReleaseGameObject(instance);
    VestaPool::ReleaseGameObject(GameObject::Create("Stranger"));
    EXPECT_EQ(log.Count(LogType::Warning, "Release Object failure: can't find PooledObject component"), 2);
    EXPECT_EQ(PoolOf(Cube)->FreeCount(), 1);
}

// Nothing is patched here, so the missing patch message and the empty loader cache show that the
// empty name is turned away before the loader is asked.
TEST_F(VestaPoolTest, AnEmptyNameGivesNoneWithoutLoading) {
    PackageSettings();
    EXPECT_EQ(Get(""), nullptr);
    EXPECT_TRUE(VestaLoader::AssetNameCaches().empty());
    EXPECT_FALSE(log.Contains("Do you forget to patch?"));
}

TEST_F(VestaPoolTest, TwoRequestsForOneTemplateMakeOnePool) {
    Patch();
    // Both requests start before either is awaited, so the second must join the pool of the first
    // instead of making another. Two instances then share one pool and one loader reference.
    engine::Task<Ref<GameObject>> first = VestaPool::GetGameObjectAsync(Cube);
    engine::Task<Ref<GameObject>> second = VestaPool::GetGameObjectAsync(Cube);
    ASSERT_NE(Await(first).get(), nullptr);
    ASSERT_NE(Await(second).get(), nullptr);
    EXPECT_NE(first.Result(), second.Result());
    EXPECT_EQ(VestaPool::Pools().size(), 1u);
    EXPECT_EQ(PoolOf(Cube)->ReferenceCount(), 2);
    EXPECT_EQ(TemplateReferences("assets/pool/cube"), 1);
}

TEST_F(VestaPoolTest, ATemplateThatCannotBeLoadedGivesNoPoolAndIsTriedAgain) {
    Patch();
    const std::filesystem::path file = PersistentBundle("assets/pool/cube");
    // The bytes are kept so that the same bundle can be put back; the second Get then shows that a
    // failed load leaves nothing behind to block a later one.
    const std::string bytes = *Read(file);
    std::filesystem::remove(file);
    EXPECT_EQ(Get(), nullptr);
    EXPECT_TRUE(VestaPool::Pools().empty());
    Write(file, bytes);
    EXPECT_NE(Get(), nullptr);
    EXPECT_EQ(VestaPool::Pools().size(), 1u);
}

TEST_F(VestaPoolTest, UnusedPoolsGoWhileUsedOnesStayAndResetDestroysEvery) {
    Patch();
    Ref<GameObject> cube = Get(Cube);
    VestaPool::ReleaseGameObject(Get(Sphere));
    // The sphere pool has no instance in use and goes at once, without waiting for its idle time;
    // the cube pool stays because one instance is still out.
    VestaPool::DestroyUnusedPools();
    EXPECT_NE(PoolOf(Cube), nullptr);
    EXPECT_EQ(PoolOf(Sphere), nullptr);
    EXPECT_EQ(TemplateReferences("assets/pool/sphere"), -1);

    // Reset pays no heed to instances in use, so callers lose the objects they still hold.
    VestaPool::Reset();
    world.Step(1);
    EXPECT_TRUE(VestaPool::Pools().empty());
    EXPECT_FALSE(cube) << "an instance in use goes with its pool";
    EXPECT_EQ(TemplateReferences("assets/pool/cube"), -1);
}

} // namespace VestaPatch_VestaPoolTest
