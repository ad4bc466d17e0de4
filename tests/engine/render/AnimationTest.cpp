/*
 * Plays named clips through the Animation component and checks that a clip ends by itself, that a
 * hidden object refuses to play, and that an unknown name gives false and one warning.
 */
#include "engine/render/Animation.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace engine::engine_render_AnimationTest {
namespace {

TEST(Animation, PlaysAClipByNameAndIgnoresPlayWhileHidden) {
    test::TestWorld world;
    GameObject* o = GameObject::Create("Title");
    auto* animation = o->AddComponent<Animation>();
    animation->clips = {{"ResultTitle1", 0.5f, false}, {"Glow", 1, true}};
    EXPECT_TRUE(animation->Play("ResultTitle1"));
    // At 60 frames a second 20 frames are 0.33 s, inside the 0.5 s clip; 11 more make 0.52 s, past
    // its end.
    world.Step(20);
    EXPECT_TRUE(animation->IsPlaying("ResultTitle1"));
    world.Step(11);
    EXPECT_FALSE(animation->isPlaying()) << "a clip that does not loop ends";
    o->SetActive(false);
    EXPECT_FALSE(animation->Play("Glow"));
    o->SetActive(true);
    // The refused Play is not kept for later: showing the object again starts nothing.
    EXPECT_FALSE(animation->isPlaying());
    Debug::SetEcho(false);
    LogCapture log;
    EXPECT_FALSE(animation->Play("Missing"));
    Debug::SetEcho(true);
    EXPECT_EQ(log.Count(LogType::Warning, "Missing"), 1);
}

} // namespace
} // namespace engine::engine_render_AnimationTest
