#pragma once

#include "engine/core/Component.h"

// Makes its object move down with the ground of the field.
class MapScrollMove : public engine::Component {
public:
    void Update() override;
};
