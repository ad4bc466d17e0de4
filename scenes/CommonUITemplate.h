#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

// The lobby's notice for functions that are not available, on a canvas of the lobby: "CommonUI"
// (the CommonUI component, filling its parent) with the hidden panel "NotFunc": a dimmed screen,
// the box "NoticeBox" with the message "NotFuncText" and the confirm button "DoneBtn", which
// closes the panel.
engine::GameObject* BuildCommonUI(engine::Transform* parent);
