#pragma once

#include "Runtime/Tween/KesTween.h"
#include "Runtime/Tween/Tween.h"
#include "Runtime/Tween/TweenPool.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A world for tween tests: a test world stepping a fixed quarter second per frame (so that rates
// add up exactly), a pool on its own object, and an event log stamped with the frame number.
class TweenTestWorld : public ::testing::Test {
protected:
    static constexpr float Step = 0.25f;

    void SetUp() override {
        world.engine().SetFixedStep(Step);
        poolObject = engine::GameObject::Create("Pool");
        pool = poolObject->AddComponent<KesUtil::Tween::TweenPool>();
    }

    void TearDown() override { KesUtil::Tween::KesTween::SetDefaultPool(nullptr); }

    void Tick(int frames = 1) { world.Step(frames); }

    static int Frame() { return engine::Time::frameCount(); }

    void Record(const std::string& what) { events.push_back(what + "@" + std::to_string(Frame())); }

    engine::test::TestWorld world;
    engine::GameObject* poolObject = nullptr;
    KesUtil::Tween::TweenPool* pool = nullptr;
    std::vector<std::string> events;
};
