#pragma once

namespace engine {

// Makes SDL keep the big blocks it frees (up to a bound) for its next allocations of about their
// size, instead of handing them back to the system. SDL's software renderer makes and drops
// surfaces of the picture's size for many of its draws (scaled copies across the picture's edge),
// and the pages of a block taken anew from the system are each faulted in again, which costs more
// than the drawing itself when many pictures are drawn offscreen. Idempotent; only the offscreen
// renderers (screenshots) turn it on, so the window game's memory stays as it was.
void KeepSdlBlocks();

} // namespace engine
