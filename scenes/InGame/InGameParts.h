#pragma once

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

class AttackManager;
class AttackPool;
class AutoModeController;
class BuffSystem;
class CameraSetting;
class EffectManager;
class EnemyManager;
class EnemyPool;
class InGameData;
class InGameUI;
class InGameUnitPopup;
class InputManager;
class ItemManager;
class MapManager;
class PausePopup;
class PlayerManager;
class PlayerPool;
class ResurrectionPopup;
class StageManager;
class TrapManager;
class Weather;

// What the areas of the battle scene have built so far, for the areas built after them to wire
// into. Each area is a builder function in a file of its own (InGameCamera.cpp, InGameField.cpp,
// ...); BuildInGameScene calls them in the order below. An area that adds objects of its own (the
// squad, the enemies, the attacks, the result) gets a file and a function here and one line in
// BuildInGameScene, and wires its components into what it finds in the parts. The pointers are
// valid while the scene is being built.
struct InGameParts {
    engine::Scene scene;
    CameraSetting* camera = nullptr;
    Weather* weather = nullptr;
    MapManager* mapManager = nullptr;
    StageManager* stageManager = nullptr;
    InGameData* inGameData = nullptr;
    InputManager* inputManager = nullptr;
    EnemyPool* enemyPool = nullptr;
    EnemyManager* enemyManager = nullptr;
    TrapManager* trapManager = nullptr;
    // The canvases: the heads-up display, the popups above it, and the ending (add-life offer,
    // result title, fade) above those.
    engine::Transform* hudCanvas = nullptr;
    engine::Transform* popupCanvas = nullptr;
    engine::Transform* endingCanvas = nullptr;
    InGameUI* hud = nullptr;
    InGameUnitPopup* unitPopup = nullptr;
    PausePopup* pausePopup = nullptr;
    ResurrectionPopup* resurrectionPopup = nullptr;
    // The attacks: the units fire through the manager; the effect manager is handed to the pool.
    AttackPool* attackPool = nullptr;
    AttackManager* attackManager = nullptr;
    BuffSystem* buffSystem = nullptr;
    // The squad: its manager and pool, and auto play.
    PlayerManager* playerManager = nullptr;
    PlayerPool* playerPool = nullptr;
    AutoModeController* autoMode = nullptr;
    // The pickups and the run loot, which the result grants.
    ItemManager* itemManager = nullptr;
};

// The battle camera with its filters and the weather.
void BuildInGameCamera(InGameParts& parts);
// The scrolling field: tiles per field kind, guide tiles, decorations.
void BuildInGameField(InGameParts& parts);
// The stage flow, the run state and the input root.
void BuildInGameFlow(InGameParts& parts);
// The enemies and traps: their pool, the spawner, the trap placer, the boss bars and the side walls.
void BuildInGameEnemies(InGameParts& parts);
// The heads-up display: counters, gauges, boss group, combo, zombie warning, squad list.
void BuildInGameHud(InGameParts& parts);
// The attack pool, the attack manager with its groups, and the squad buffs' icons on the HUD.
void BuildInGameAttacks(InGameParts& parts);
// The attack pool and the attack manager with its groups under `parent` (none: the scene's root);
// the battle and the lobby's unit preview each have their own.
struct AttackServices {
    AttackPool* pool = nullptr;
    AttackManager* manager = nullptr;
};
AttackServices BuildAttackServices(engine::Transform* parent);
// The effects of hits and blocks with their pools under `parent`, for those attacks; the attack
// pool's effects are theirs.
EffectManager* BuildEffectServices(engine::Transform* parent, AttackServices attacks);
// The pause popup and the revival popup.
void BuildInGamePopups(InGameParts& parts);
// The squad: its pool and manager with the buff icons, the touch controls' faces, auto play.
void BuildInGameSquad(InGameParts& parts);
// The add-life offer, the weekly timer, the boss alert, the result title and the fade.
void BuildInGameEnding(InGameParts& parts);
// The effects of hits and blocks, the coin flights and the floating damage numbers; the attack
// pool's effects are theirs.
void BuildInGameEffects(InGameParts& parts);
// The pickups with the run loot, and the rescue spawner with its caged units and active items.
void BuildInGameLoot(InGameParts& parts);
// The reward-card choice, the start and failure tips and the stage result.
void BuildInGameResults(InGameParts& parts);
// The control drill of the first campaign stage.
void BuildInGameHelperTutorial(InGameParts& parts);
