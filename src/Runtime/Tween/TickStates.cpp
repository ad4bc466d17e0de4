/*
 * Block size and fill count both start at zero, so the first call already allocates 16 states;
 * later blocks hold 32, 64 and so on up to 512.
 */
#include "Runtime/Tween/TickStates.h"

#include <algorithm>

namespace KesUtil::Tween {

TickState& TickStates::Add() {
    if (usedInBlock == blockSize) {
        blockSize = blocks.empty() ? FirstBlockSize : std::min(blockSize * 2, LargestBlockSize);
        blocks.push_back(std::make_unique<TickState[]>(blockSize));
        usedInBlock = 0;
    }
    ++count;
    return blocks.back()[usedInBlock++];
}

} // namespace KesUtil::Tween
