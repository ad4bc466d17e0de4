#include "Runtime/Tween/TickStates.h"

namespace KesUtil::Tween {

TickState& TickStates::Add() {
    if (count == blocks.size() * BlockSize) {
        blocks.push_back(std::make_unique<TickState[]>(BlockSize));
    }
    TickState& state = blocks.back()[count % BlockSize];
    ++count;
    return state;
}

} // namespace KesUtil::Tween
