#pragma once

#include "Runtime/Analytics/EventData.h"
#include "common/SingletonOBJ.h"
#include "common/StageType.h"
#include "common/TouchType.h"
#include "engine/core/Routine.h"
#include "engine/tasks/Task.h"
#include "login/FirebaseConstant.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

// The game's front to the analytics, crash-report and remote-configuration service. It owns the
// remote configuration, starts the framework's system table and the service once per run, keeps the
// session clock the game's events carry, quits when the remote configuration asks for a newer app,
// and sends the game's events through the framework's analytics front, among them the
// once-per-device funnel events "QV_...", which are recorded in the preference store and never sent
// twice on one device.
//
// One manager serves the whole run: its start-up keeps its object across scene loads. While it
// lives it is the game's analytics binding for the UI base and the request layer (GameAnalytics).
// Main thread only, except the default-parameter setter, which runs on whatever thread sends an
// event.
class FirebaseManager : public SingletonOBJ<FirebaseManager> {
public:
    using EventData = KesUtil::Analytics::EventData;

    static constexpr int MaxStage = 50;
    static constexpr int MaxPlayCount = 100;
    static constexpr int MaxPlayMinute = 100;
    static constexpr int MaxSessionCount = 100;
    static constexpr const char* SessionCountKey = "QV_SessionCount";
    static constexpr float PlayMinuteSeconds = 60.0f;
    static constexpr float InitTimeout = 3.0f;

    std::shared_ptr<FirebaseConstant> constant = std::make_shared<FirebaseConstant>();
    std::int64_t startTimestamp = 0;
    std::int64_t playStartTimestamp = 0;
    int playCount = 0;
    TouchType selectedTouchType = TouchType::PC;
    bool firebaseReady = false;

    // The remote configuration of the live manager (made when there is none).
    static FirebaseConstant& Constant();
    // The device's local clock in whole seconds.
    static std::int64_t Timestamp();
    // Whole seconds since the manager was made.
    std::int64_t SessionTime() const { return Timestamp() - startTimestamp; }

    // Sends the event once per device, with the day, session and session-time parameters and the
    // custom ones over them; before the service is ready it is neither sent nor recorded.
    void TryLogUniqueEvent(const std::string& eventName, const EventData& customParam = {});
    void TryLogStageBegin(int stage);
    // "QV_Stage_<stage>_<result>" once per device, for stages 0 to MaxStage only.
    void TryLogStageEvent(int stage, const std::string& result, const EventData& param = {});
    void TryLogStageFinish(int stage, bool isClear);
    void TryLogTutorialEvent(const std::string& name, TouchType _selectedTouchType);
    void TryLogPlayCount(StageType _stageType);
    void TryLogPlayMinute(int minute);
    void TryLogSessionEvent();
    void TryLogDayEvent();
    // Calls TryLogPlayMinute(1) to (MaxPlayMinute) one minute of scaled game time apart.
    engine::Routine TrackPlayMinute();
    // A non-fatal crash report; only once the service is ready.
    void ReportCustomException(const std::string& message);
    // Quits at once when the remote "MinSupportedVersion" is newer than the app's version.
    void checkSupportedVersion();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    // The three parameters of the funnel events: days after install, session count, session time.
    EventData DaySessionTime() const;
    engine::Task<void> StartUp();
    engine::Task<void> StartService();

    // The session count for the default parameters, copied on the main thread once the system
    // table is loaded: events reach the setter from the service's threads too.
    static inline std::atomic<int> sessionCount{0};
};
