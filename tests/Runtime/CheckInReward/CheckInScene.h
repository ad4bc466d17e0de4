#pragma once

namespace engine {
class Transform;
}

namespace KesUtil::UI {
class CheckInRewardPopup;
}

// The daily check-in as a scene lays it out on a 1080 x 1920 canvas, over the framework's scene
// translation ("Translate", which needs the system table): "CheckInReward" holds the dimmed
// background and the "Panel" with the "Title" and "Subtitle", the row of seven "Day0".."Day6"
// icons (each with its "Back" background, "DayText", "RewardIcon", "RewardText" and "Check"
// mark), the today panel "Today" (its "TodayTitle", "TodayIcon" and "TodayText"), and the
// "TakeButton" and "DoubleButton" (with its "DoubleText") wired to Take and TakeDouble. The popup
// starts hidden.
KesUtil::UI::CheckInRewardPopup* BuildCheckInScene(engine::Transform* canvas);

// Fills each day with a reward of the placeholder art (gold, gems, energy by turn) and its label
// "Day n" from the scene's translation.
void FillCheckInDays(KesUtil::UI::CheckInRewardPopup& popup, const char* doubleText);
