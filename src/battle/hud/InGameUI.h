#pragma once

#include "battle/loot/IItemManager.h"
#include "common/StageInfo.h"
#include "engine/core/Ref.h"
#include "ui/SimpleUI.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

class InGameData;
class StageManager;

// The battle's heads-up display, laid out by stage kind at start-up and refreshed every frame (also
// while the game clock is held). Its wired arrays:
// - images: 0 the stage-kind picture (= pics[stageType]), 1 the dash bar, 2 the progress bar, 3 the
//   boss health bar, 4 and 5 the boss icon;
// - uiObjs: 0 the boss group (health bar, icon, health number), 1 the progress marker that runs
//   along the progress bar;
// - textBoxes: 1 the player level, 3 the money collected or the best score, 4 the campaign
//   progress, 6 the run score or distance, 7 the boss health; 0, 2 and 5 are captions.
class InGameUI : public SimpleUI {
public:
    // The length of the progress bar in canvas units, along which the progress marker runs.
    static constexpr float ProgressLength = 308.0f;
    // The boss shown in the tutorial's boss icon.
    static constexpr int TutorialBossIndex = 41;

    engine::Ref<StageManager> stageManager;
    engine::Ref<IItemManager> itemManager;
    // The chosen stage row (campaign, destiny and side stories).
    StageInfo stageInfo{0};
    engine::Ref<InGameData> inGameData;
    int bestScore = 0;

    void StartUp() override;
    void Update() override;
    void UpdateUI();
    // The dash bar (images[1]), which the run state fills.
    engine::Image* BoosterBar() const;

    // The campaign progress toward the boss: totalRatio / bossRatio, taken as complete (1) once the
    // threshold is reached and for a row without a positive threshold.
    static double Progress(double totalRatio, float bossRatio);

private:
    static constexpr int TextCount = 8;

    engine::Image* ImageAt(int index) const;
    engine::Text* TextAt(int index) const;
    void SetText(int index, const std::string& text);
    // Writes the number into the text in the pattern, unless the text shows it already: the
    // counters are refreshed every frame but change seldom.
    void ShowNumber(int index, std::int64_t value, const char* pattern = "{0}");
    void ShowBossIcon(int bossIndex) const;
    void ShowProgress(double progress, bool withMarker);
    void ShowBossHealth(bool withNumber);
    void ShowMoney();
    float FieldFill() const;

    // The number each text shows, when a number was written into it.
    std::array<std::optional<std::int64_t>, TextCount> shownNumbers{};
    std::optional<float> shownBossHp;
};
