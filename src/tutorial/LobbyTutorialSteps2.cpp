// The lobby tutorials 6 to 21: the dungeons, synthesis, equipment, level-ups and tier-ups, and the
// side menu's rewards. Their gates are in TutorialGates.cpp.

#include "tutorial/TutorialStep.h"

#include <span>

std::span<const TutorialStep> LobbyTutorialSteps2() {
    return {};
}
