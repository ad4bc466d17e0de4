#pragma once

// What the battle flow reports to the game's analytics front (FirebaseManager): the start and end
// of a campaign stage and the count of plays. The game installs its binding at start-up; until one
// is installed the reports go nowhere.
class StageAnalytics {
public:
    virtual ~StageAnalytics() = default;

    virtual void TryLogStageBegin(int stage) = 0;
    virtual void TryLogStageFinish(int stage, bool isClear) = 0;
    virtual void TryLogPlayCount(int stageType) = 0;

    // The installed binding (not owned; it must outlive its use), or none.
    static void Install(StageAnalytics* analytics);
    static StageAnalytics* Current();

private:
    static inline StageAnalytics* current = nullptr;
};
