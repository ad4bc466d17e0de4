#pragma once

// The game clock factor that battle movement, timers and effects multiply into their frame time.
// Its pause counter lets several holders (popups, the card choice, revival, tutorial dialogues)
// pause game time at once; the clock runs again only when the last of them lets go.
class MyTime {
public:
    MyTime() = delete;

    static float TimeScale() { return timeScale * gameSpeed; }
    // Writes the first factor directly; the pause counter is untouched.
    static void SetTimeScale(float value) { timeScale = value; }
    static void SetGameSpeed(float value) { gameSpeed = value; }

    // Takes one pause.
    static void SetTimeZero();
    // Releases one pause; the clock runs again when none is left. Never goes below zero.
    static void SetTimeOne();
    // Drops every pause and runs the clock.
    static void SetTimeReset();

private:
    static inline float gameSpeed = 1.0f;
    static inline float timeScale = 1.0f;
    static inline int zeroTimeCount = 0;
};
