#pragma once

#include "engine/core/Component.h"

// Holds one pause of the game clock while its object is shown; hiding or destroying the object
// lets go of it.
class PopupActiveCheck : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;
};
