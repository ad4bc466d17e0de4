#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Button.h"

#include <array>

// The pass screens and their rows, on a canvas of the 1080 x 1920 portrait reference.

// The size of a tier row; its height is the list's row pitch (PassTracks::RowPitch).
inline constexpr engine::Vector2 BattlePassSlotSize{1040.0f, 154.0f};

// One tier row (BattlePassSlot), a list slot: the background "BattlePassSlot" (sprite 0 reached, 1
// not), the highlight "Reached", the label "Tier", the three reward cells "FreePassBtn",
// "PremiumPass1Btn" and "PremiumPass2Btn" (each a tooltip button with its icon, count and name, its
// claimable mark and its claimed mark), the paid tracks' locks, the cover of a tier not reached and
// the unlock button "UnlockBtn".
engine::GameObject* BuildBattlePassSlot(engine::Transform* parent);

// The battle pass "BattlePassPopupMgr" filling `parent`, its panel hidden: the back button "BackBtn",
// the title, the level with the score gauge and the progress, remaining-time and end lines, the
// track headers with "GetPass1Btn" and "GetPass2Btn", the tier list "PassList", the footer
// "PassFooter" (the season reward with the main gauge and the level, moved below the last tier),
// "GetAllPassRewardBtn" and the buy panel "PassBuyPopup" with "PassBuyBtn" and "CloseBtn". The
// `entries` (the lobby's "BattlePassBtn" and "BattlePassBtn2"; none outside the lobby) open it and
// carry its badges 0 and 1.
engine::GameObject* BuildBattlePassPopupMgr(engine::Transform* parent,
                                            const std::array<engine::Button*, 2>& entries = {});

// The plain pass list "BattlePassPopup" filling `parent`, its panel hidden: the list of 50 rows,
// "BackBtn" and the buy panel; `entry` ("BattlePassBtn") opens it.
engine::GameObject* BuildBattlePassPopup(engine::Transform* parent, engine::Button* entry = nullptr);

// One step of the season and weekly reward tracks (SeasonItemSlot), a list slot: the score needed,
// the free cell "Free" and the pass cell "Pass", each with its icon, count, claimed mark and lock.
engine::GameObject* BuildSeasonItemSlot(engine::Transform* parent);

struct MainSceneParts;
// The lobby's battle pass in its place of the popups' layer, opened by the lobby's two battle-pass
// buttons.
engine::GameObject* BuildMainSceneBattlePass(MainSceneParts& parts);
