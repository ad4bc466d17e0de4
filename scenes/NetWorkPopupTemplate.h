#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

// The network overlay as the first scene places it: the canvas "NetWorkPopup" (above every screen,
// below the scene-change overlay) with the loading element "LoadingIcon", the slow-connection
// element "SlowNetwork", the frame-rate and version line "StatusLine" and the notice "NetWorkNotice"
// with its "NoticeText" and close button "NoticeBtn". Instantiate it at the root; the first one is
// kept across scenes, later ones remove themselves.
engine::GameObject* BuildNetWorkPopup(engine::Transform* parent);
