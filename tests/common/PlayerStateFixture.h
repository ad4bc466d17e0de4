#pragma once

#include "RecordingNetWork.h"
#include "common/GameStatic.h"
#include "common/UserData.h"
#include "engine/core/Debug.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

// A fresh player state in a test world, with the request queue answered by a recording server.
class PlayerStateFixture : public ::testing::Test {
protected:
    PlayerStateFixture() {
        GameStatic::currentSceneName.clear();
        GameStatic::isMaxEnergy = false;
        UserData::SetView(nullptr);
        UserData::Instance().Clear();
    }
    ~PlayerStateFixture() override { UserData::SetView(nullptr); }

    UserData& data() { return UserData::Instance(); }
    // The requests queued so far, sent and answered in order.
    std::vector<NetWorkServeDatas> Sent() {
        net.ReplyAll();
        return net.sent;
    }

    engine::test::TestWorld world;
    RecordingNetWork net;
};
