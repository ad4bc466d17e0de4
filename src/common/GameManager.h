#pragma once

#include "common/SingletonOBJ.h"

// Keeps the first instance across scene loads: a scene that holds a GameManager adds nothing when
// it is loaded again, since the newcomer removes itself.
class GameManager : public SingletonOBJ<GameManager> {
public:
    void Awake() override;
};
