/*
 * Places a client component in a test world beside a local patch server and checks what it sets
 * going once its object becomes active. Place builds the client with the download switch on or
 * off. With it off, the client deactivates its own object and sends no request. With it on, one
 * client goes through patching, a scene change and the release of an idle pool.
 */
#include "PatchFixture.h"

#include "VestaPatch/VestaPatchClient.h"
#include "VestaPatch/VestaPatcher.h"
#include "VestaPatch/VestaPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Resources.h"

#include <gtest/gtest.h>

namespace VestaPatch_VestaPatchClientTest {

using namespace Orin::VestaPatch;
using engine::GameObject;
using engine::LogType;

namespace {

class VestaPatchClientTest : public test::PatchFixture {
protected:
    // The object is inactive while the component gets its address, channel and switch, so they are
    // in place when SetActive(true) starts it.
    VestaPatchClient* Place(bool downloadOn) {
        GameObject* object = GameObject::Create("VestaPatchClient");
        object->SetActive(false);
        auto* client = object->AddComponent<VestaPatchClient>();
        client->deployDataUrl = server.Url("/patch/DeployData");
        client->channel = "Some_Other_Channel";
        client->remoteConfig = std::make_shared<test::RemoteSwitch>(downloadOn);
        object->SetActive(true);
        return client;
    }
};

} // namespace

TEST_F(VestaPatchClientTest, WithTheDownloadSwitchedOffNothingOfThePackageRuns) {
    BuildVersion(1, {{"Assets/Sound/Hello.txt", "hello"}});
    // A full version is on offer, so the empty request list below is the switch's doing and not a
    // lack of anything to fetch.
    Serve();
    VestaPatchClient* client = Place(false);
    world.Step(30);
    EXPECT_FALSE(client->gameObject()->activeSelf());
    EXPECT_EQ(log.Count(LogType::Log, "ShouldDownSound = false, VestaPatchClient disable"), 1);
    EXPECT_TRUE(server.Requests().empty()) << "no deploy request";
    EXPECT_EQ(VestaPatcher::PatchReport(), nullptr);
    EXPECT_EQ(client->channel, "Some_Other_Channel");
}

TEST_F(VestaPatchClientTest, WithTheDownloadOnItPatchesTheSoundChannelAcrossSceneLoadsAndDrivesThePools) {
    BuildVersion(1, {{"Assets/Pool/Cube.prefab", "Test/Cube"}});
    Serve();
    engine::Resources::Add<engine::Template>("Test/Cube", std::make_shared<engine::Template>([](engine::Transform* p) {
                                                 return GameObject::Create("Cube", p);
                                             }));
    VestaPatchData settings = FastSettings();
    settings.patchAutoPatch = true;
    settings.poolAutoReleaseDuration = 1.0f;
    PackageSettings(settings);
    engine::SceneManager::RegisterScene("Elsewhere", [](engine::Scene&) {});

    // A Ref turns false once its object is destroyed, which lets the check after LoadScene tell a
    // surviving client from a dangling pointer.
    engine::Ref<VestaPatchClient> client = Place(true);
    EXPECT_EQ(client->channel, VestaPatchClient::SoundChannel) << "whatever the scene set";
    ASSERT_TRUE(Step([] { return VestaPatcher::IsPatched(); }));
    EXPECT_EQ(server.Requests().front().path, "/patch/DeployData");

    engine::SceneManager::LoadScene("Elsewhere");
    world.Step(2);
    ASSERT_TRUE(client) << "the client lives on across scene loads";

    VestaPool::ReleaseGameObject(Await(VestaPool::GetGameObjectAsync("Assets/Pool/Cube.prefab")).get());
    ASSERT_EQ(VestaPool::Pools().size(), 1u);
    // This test makes no call to VestaPool::Update itself, so the pool goes away through the
    // client's own frames.
    ASSERT_TRUE(Step([] { return VestaPool::Pools().empty(); }, 120)) << "the client's frames release the idle pool";
}

} // namespace VestaPatch_VestaPatchClientTest
