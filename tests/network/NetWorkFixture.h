#pragma once

#include "common/GlobalData.h"
#include "common/UserData.h"
#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/ScriptedRandomSource.h"
#include "engine/core/Time.h"
#include "network/NetWorkEndpoints.h"
#include "network/NetWorkManager.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

// The network overlay as the request queue sees it: pumps the queue every frame, hosts the back-off
// routines and records what it was asked to show, with the real time of each send.
class FakeOverlay : public engine::Component, public NetWorkOverlay {
public:
    void Update() override { NetWorkManager::Instance().GetServerData(); }

    void StartNetWorkLoding() override {
        loadingShown = true;
        sendTimes.push_back(engine::Time::realtimeSinceStartupAsDouble());
    }
    void EndNetWorkLoding() override {
        if (NetWorkManager::Instance().currentLoadCountIsZero()) loadingShown = false;
    }
    void NetWorkErrorMessage() override { ++errorMessages; }
    void NetWorkServerMaintenanceMessage() override { ++maintenanceMessages; }
    engine::RoutineHandle StartNetWorkRoutine(engine::Routine routine) override {
        return StartCoroutine(std::move(routine));
    }

    bool loadingShown = false;
    int errorMessages = 0;
    int maintenanceMessages = 0;
    std::vector<double> sendTimes;
};

// Records the request layer's analytics events with the real time they were sent.
class RecordingAnalytics : public NetWorkAnalytics {
public:
    struct Sent {
        std::string name;
        NetWorkEventData data;
        int count;
        double time;
    };

    std::int64_t SessionTime() const override { return sessionTime; }
    void Event(const std::string& eventName, const NetWorkEventData& data, int count) override {
        events.push_back({eventName, data, count, engine::Time::realtimeSinceStartupAsDouble()});
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Sent& sent : events)
            names.push_back(sent.name);
        return names;
    }

    std::int64_t sessionTime = 42;
    std::vector<Sent> events;
};

// A test world whose request queue talks to a loopback HTTP server through the real transport, with
// a fake overlay and analytics front bound, a fresh player state and the login token set.
class NetWorkFixture : public ::testing::Test {
protected:
    static constexpr const char* Token = "tok-3f9a-secret";

    NetWorkFixture() {
        NetWorkManager::Settings() = NetWorkSettings();
        NetWorkManager::Settings().SetBaseUrl("http://127.0.0.1:" + std::to_string(server.port()));
        NetWorkManager::Instance().Clear();
        UserData::Instance().Clear();
        GlobalData::Instance().Clear();
        UserData::Instance().token = Token;
        overlay = engine::GameObject::Create("NetWorkPopup")->AddComponent<FakeOverlay>();
        manager().SetOverlay(overlay);
        manager().SetAnalytics(&analytics);
    }
    ~NetWorkFixture() override {
        manager().SetOverlay(nullptr);
        manager().SetAnalytics(nullptr);
        NetWorkManager::Settings() = NetWorkSettings();
        engine::Random::ResetSource();
    }

    NetWorkManager& manager() { return NetWorkManager::Instance(); }
    UserData& data() { return UserData::Instance(); }

    void Queue(NetWorkURLType type, std::vector<RequestValue> values = {}, CallBack::CallBackVoid callback = {},
               HTTPMethods method = HTTPMethods::POST) {
        manager().GetNetWorkSeverData(NetWorkServeDatas(type, method, std::move(callback), std::move(values)));
    }
    // Answers every request of the endpoint's path with this reply.
    void Reply(NetWorkURLType type, std::string body, int delayMs = 0) {
        server.Script(std::string(FindNetWorkEndpoint(type)->path), {200, {}, std::move(body), delayMs});
    }
    // The retries' random part, in order.
    void ScriptJitter(std::initializer_list<double> values) {
        engine::Random::SetSource(std::make_unique<engine::ScriptedRandomSource>(values));
    }

    // Frames with a little real time between them, so that loopback transfers progress.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 3000) {
        return world.StepUntil(
            [&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return done();
            },
            maxFrames);
    }
    bool StepUntilIdle() {
        return StepUntil([&] { return manager().currentLoadCountIsZero(); });
    }

    // Declared first, so the world (and the transfers in flight) goes before the server.
    engine::test::LoopbackHttpServer server;
    engine::test::TestWorld world;
    RecordingAnalytics analytics;
    FakeOverlay* overlay = nullptr;
};
