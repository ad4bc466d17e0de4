#pragma once

#include <algorithm>
#include <initializer_list>
#include <span>

// The enemy kinds (enemyIndex) that have rules of their own.
class EnemyKinds {
public:
    EnemyKinds() = delete;

    // The zombie of the penalty waves: its health grows with the wave count.
    static constexpr int Zombie = 3;
    // A second one comes with each one the spawner's last step places.
    static constexpr int Twin = 13;
    // Centred and doubled in a formation wave.
    static constexpr int WideWave = 15;
    // A boss that never jumps and hurts the squad on contact only while rushing.
    static constexpr int GroundBoss = 16;
    // The split-off slimes of kinds 21 and 42 (and of the burst of kind 50).
    static constexpr int Slime = 17;
    static constexpr int BigSlime = 18;
    static constexpr int Splitter = 21;
    static constexpr int BigSplitter = 42;
    static constexpr int CentredCollider = 45;
    static constexpr int FirstParticleBody = 46;
    static constexpr int BurstSlime = 50;
    static constexpr int BurstSlimeCount = 5;
    // The spawner's last step places five at once.
    static constexpr int Swarm = 52;
    static constexpr int SwarmCount = 5;

    static constexpr int RushWaiters[] = {6, 22};
    static constexpr int Blizzard[] = {8, 34};
    // Explode on the squad instead of the ordinary body contact.
    static constexpr int Suicide[] = {3, 17, 18, 19, 20};
    // Jump without the jump animation.
    static constexpr int Jumpless[] = {17, 18, 19, 20};
    static constexpr int Colliderless[] = {43, 44};
    static constexpr int ParticleBody[] = {46, 47};
    // Bosses of these kinds jump back up already below y -3 (the others below -5).
    static constexpr int HighJumpLine[] = {8, 13, 21, 23, 25, 26, 27, 30, 32, 34, 35, 42};
    // Tinted red below the field's middle, like the bosses.
    static constexpr int CloseAttack[] = {3, 6, 17, 18, 19, 20};

    static bool Is(int kind, std::span<const int> kinds) {
        return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
    }
};
