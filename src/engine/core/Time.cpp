/*
 * Static accessors that read and write the clock values of the current engine directly; nothing is
 * cached here. A setter only stores its value, so a new time scale leaves the current deltaTime as
 * it is. The real-time getters take another path, which also works without an engine.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace engine {
namespace {

// Looked up anew on each call, so the accessors follow a change of current engine.
TimeState& State() {
    return Engine::Current().time();
}

} // namespace

float Time::deltaTime() {
    return State().deltaTime;
}
float Time::unscaledDeltaTime() {
    return State().unscaledDeltaTime;
}
float Time::time() {
    return static_cast<float>(State().time);
}
double Time::timeAsDouble() {
    return State().time;
}
float Time::unscaledTime() {
    return static_cast<float>(State().unscaledTime);
}
double Time::unscaledTimeAsDouble() {
    return State().unscaledTime;
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(realtimeSinceStartupAsDouble());
}
// Gives 0 when there is no engine. The relaxed load yields a whole value but orders no other
// memory between threads.
double Time::realtimeSinceStartupAsDouble() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->time().realtimeSinceStartup.load(std::memory_order_relaxed) : 0.0;
}
int Time::frameCount() {
    return static_cast<int>(State().frameCount);
}
float Time::timeScale() {
    return State().timeScale;
}
void Time::SetTimeScale(float scale) {
    // NaN fails the comparison too and is stored as 0.
    State().timeScale = scale > 0.0f ? scale : 0.0f;
}
float Time::fixedDeltaTime() {
    return State().fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float seconds) {
    State().fixedDeltaTime = seconds;
}
float Time::maximumDeltaTime() {
    return State().maximumDeltaTime;
}
void Time::SetMaximumDeltaTime(float seconds) {
    State().maximumDeltaTime = seconds;
}
int Time::targetFrameRate() {
    return State().targetFrameRate;
}
void Time::SetTargetFrameRate(int fps) {
    State().targetFrameRate = fps;
}
int Time::vSyncCount() {
    return State().vSyncCount;
}
void Time::SetVSyncCount(int count) {
    State().vSyncCount = count;
}

} // namespace engine
