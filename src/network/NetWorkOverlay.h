#pragma once

#include "engine/core/Routine.h"

// What the request queue needs of the network overlay: its loading elements, the notices after a
// final failure and on maintenance, and a host for the back-off routines of retried requests (they
// stop with the overlay). The overlay binds itself with NetWorkManager::SetOverlay and unbinds itself
// before it goes.
class NetWorkOverlay {
public:
    virtual ~NetWorkOverlay() = default;

    // Shows the loading element; called after each send.
    virtual void StartNetWorkLoding() = 0;
    // Hides the loading elements when the queue is idle; called after each reply.
    virtual void EndNetWorkLoding() = 0;
    // The network notice of a request that failed for good.
    virtual void NetWorkErrorMessage() = 0;
    virtual void NetWorkServerMaintenanceMessage() = 0;
    // Starts a routine on the overlay.
    virtual engine::RoutineHandle StartNetWorkRoutine(engine::Routine routine) = 0;
};
