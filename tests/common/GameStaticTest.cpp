/*
 * Checks the platform version lookup and the starting values of the game-wide statics. The version
 * tests set a value in engine::Application and reset it at the end, because it is shared by the
 * whole process.
 */
#include "common/GameStatic.h"

#include "engine/core/Debug.h"
#include "engine/io/Application.h"

#include <gtest/gtest.h>

namespace common_GameStaticTest {

namespace {

TEST(GameStaticTest, VersionCodeComesFromThePlatform) {
    engine::Application::SetPlatformVersionCode(57);
    EXPECT_EQ(GameStatic::GetPlatformVersionCode(), 57);
    engine::Application::Reset();
}

TEST(GameStaticTest, UnknownVersionCodeWarnsAndGivesMinusOne) {
    engine::Application::SetPlatformVersionCode(-1);
    // Capturing has to start before the call, since the warning is written during it.
    engine::LogCapture log;
    EXPECT_EQ(GameStatic::GetPlatformVersionCode(), -1);
    EXPECT_EQ(log.Count(engine::LogType::Warning, "GetAndroidVersionCode Error: "), 1);
    engine::Application::Reset();
}

// Reads the statics without setting them first, so a test in the same process that changes one of
// these must put it back.
TEST(GameStaticTest, StartsWithNoSceneAndNoBadges) {
    EXPECT_TRUE(GameStatic::currentSceneName.empty());
    EXPECT_NE(GameStatic::currentSceneName, "MainScene");
    EXPECT_EQ(GameStatic::notifys.size(), static_cast<std::size_t>(Notifys::End));
    for (bool on : GameStatic::notifys)
        EXPECT_FALSE(on);
    EXPECT_EQ(GameStatic::stageType, StageType::CampaignStage);
    EXPECT_TRUE(GameStatic::isOpenUnitSlot);
}

} // namespace

} // namespace common_GameStaticTest
