/*
 * Assembles the battle by passing one InGameParts through a fixed sequence of builders;
 * BuildInGameSquad, for instance, reads camera, input and popup fields that must already be set.
 */
#include "scenes/InGame/InGameScene.h"

#include "scenes/InGame/InGameParts.h"

void BuildInGameScene(engine::Scene& scene) {
    InGameParts parts{scene};
    BuildInGameCamera(parts);
    BuildInGameField(parts);
    BuildInGameFlow(parts);
    BuildInGameEnemies(parts);
    BuildInGameHud(parts);
    BuildInGameAttacks(parts);
    BuildInGamePopups(parts);
    BuildInGameSquad(parts);
    BuildInGameEnding(parts);
    BuildInGameEffects(parts);
    BuildInGameLoot(parts);
    BuildInGameResults(parts);
    BuildInGameHelperTutorial(parts);
}
