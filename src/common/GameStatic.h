#pragma once

#include "common/EffectSoundTypes.h"
#include "common/GameState.h"
#include "common/Notifys.h"
#include "common/StageType.h"

#include <array>
#include <map>
#include <string>
#include <vector>

// Process-wide game state handed from one scene or screen to the next: the stage being entered,
// the last stage's result, volumes, quality, badge flags. Set up on first use, never reset as a whole.
class GameStatic {
public:
    GameStatic() = delete;

    static inline std::string currentSceneName;
    static inline std::string nextSceneName;
    // Experience earned in the running stage; the stage result grants it and sets it back to 0.
    static inline float exp = 0.0f;
    static inline GameState gameClear = GameState::None;
    static inline int loseGameCount = 0;
    static inline StageType stageType = StageType::CampaignStage;
    // Boss health left at the end of a stage with a boss on the field.
    static inline float stageValue = 0.0f;
    static inline int chapterIndex = 0;
    static inline int fictionType = 0;
    static inline int fictionStageIndex = 0;
    // Volumes restored when sound is switched on, and the first-run defaults.
    static inline float maxVoice = 1.0f;
    static inline float maxBgm = 0.2f;
    static inline float maxEffect = 0.2f;
    static inline std::map<EffectSoundTypes, std::vector<std::string>> effectSoundNames;
    static inline bool isMaxEnergy = false;
    static inline bool isQuality = false;
    static inline bool vellmoVer = false;
    // The login's account request has been answered.
    static inline bool isDataLoadSucces = false;
    // Lobby badges, indexed by Notifys.
    static inline std::array<bool, static_cast<std::size_t>(Notifys::End)> notifys{};
    static inline bool isPlayGame = false;
    static inline bool isAutoMode = false;
    static inline bool isOpenUnitSlot = true;
    static inline float InGameSpeed = 1.0f;

    // The app package's version code; -1, after a warning, when the platform cannot tell it.
    static int GetPlatformVersionCode();
};
