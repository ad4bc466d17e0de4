#pragma once

#include "Runtime/Tween/TickState.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace KesUtil::Tween {

// The tick states of a pool's tweens: handed out one after another from blocks that never move, so
// a tween keeps a plain pointer to its own and consecutive tweens sit side by side in memory.
class TickStates {
public:
    TickState& Add();
    std::size_t Count() const { return count; }

private:
    static constexpr std::size_t BlockSize = 256;

    std::vector<std::unique_ptr<TickState[]>> blocks;
    std::size_t count = 0;
};

} // namespace KesUtil::Tween
