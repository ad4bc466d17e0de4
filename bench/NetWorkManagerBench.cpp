#include <benchmark/benchmark.h>

#include "common/UserData.h"
#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "network/NetWorkManager.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestWorld.h"

#include <chrono>
#include <ctime>
#include <string>
#include <thread>

namespace {

constexpr int Requests = 1000;

double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

// The overlay's part: pumps the queue every frame and notes the frame of each send and reply.
class PumpingOverlay : public engine::Component, public NetWorkOverlay {
public:
    void Update() override { NetWorkManager::Instance().GetServerData(); }
    void StartNetWorkLoding() override {
        ++sends;
        if (replyFrame >= 0) replyToSendFrames += engine::Time::frameCount() - replyFrame;
        if (firstSendFrame < 0) firstSendFrame = engine::Time::frameCount();
    }
    void EndNetWorkLoding() override { replyFrame = engine::Time::frameCount(); }
    void NetWorkErrorMessage() override { ++failures; }
    void NetWorkServerMaintenanceMessage() override {}
    engine::RoutineHandle StartNetWorkRoutine(engine::Routine routine) override {
        return StartCoroutine(std::move(routine));
    }

    int sends = 0;
    int failures = 0;
    int firstSendFrame = -1;
    int replyFrame = -1;
    long replyToSendFrames = 0;
};

// 1,000 money pushes queued at once against a loopback server that answers at once, the game's way:
// the overlay pumps once per frame, the HTTP client advances once per frame, every reply goes
// through the reply conversion. Frames are paced with a short sleep, so the main thread's CPU time
// is what the client spends, not what it waits.
void BM_QueueAndDispatchThousandRequests(benchmark::State& state) {
    engine::test::LoopbackHttpServer server;
    server.Script("/user/setMoney", {200, {}, R"({"statusCode":200,"body":{"gold":100,"vel":5}})"});
    engine::Debug::SetEcho(false);
    NetWorkManager::Settings().SetBaseUrl("http://127.0.0.1:" + std::to_string(server.port()));
    engine::test::TestWorld world;
    NetWorkManager::Instance().Clear();
    UserData::Instance().token = "bench-token";
    double cpuMsPerRequest = 0.0;
    double framesPerRequest = 0.0;
    double queueToSendFrames = 0.0;
    double replyToSendFrames = 0.0;
    for (auto _ : state) {
        auto* overlay = engine::GameObject::Create("NetWorkPopup")->AddComponent<PumpingOverlay>();
        NetWorkManager& manager = NetWorkManager::Instance();
        manager.SetOverlay(overlay);
        const double cpuStart = ThreadCpuMs();
        const int frameStart = engine::Time::frameCount();
        for (int i = 0; i < Requests; ++i)
            manager.GetNetWorkSeverData(
                NetWorkServeDatas(NetWorkURLType::POST_UseMoneys, HTTPMethods::POST, {}, {i, 5}));
        while (!manager.currentLoadCountIsZero()) {
            world.Step(1);
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
        cpuMsPerRequest += (ThreadCpuMs() - cpuStart) / Requests;
        framesPerRequest += static_cast<double>(engine::Time::frameCount() - frameStart) / Requests;
        queueToSendFrames += overlay->firstSendFrame - frameStart;
        replyToSendFrames += static_cast<double>(overlay->replyToSendFrames) / (Requests - 1);
        if (overlay->sends != Requests || overlay->failures != 0) state.SkipWithError("requests were lost");
        manager.SetOverlay(nullptr);
        engine::Destroy(overlay->gameObject());
        world.Step(1);
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["cpu_ms_per_request"] = cpuMsPerRequest / n;
    state.counters["frames_per_request"] = framesPerRequest / n;
    state.counters["frames_queue_to_send"] = queueToSendFrames / n;
    state.counters["frames_reply_to_next_send"] = replyToSendFrames / n;
    state.SetItemsProcessed(state.iterations() * Requests);
    NetWorkManager::Settings() = NetWorkSettings();
}
BENCHMARK(BM_QueueAndDispatchThousandRequests)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
