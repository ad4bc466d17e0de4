#pragma once

#include "common/GameStatic.h"

// The lobby holds the one-unit preview; squad parts that only make sense in a battle skip their
// battle steps there.
inline bool InLobbyScene() {
    return GameStatic::currentSceneName == "MainScene";
}
