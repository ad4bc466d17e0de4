#pragma once

#include "Runtime/Tween/TickState.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace KesUtil::Tween {

// The tick states of a pool's tweens: handed out one after another from blocks that never move, so
// a tween keeps a plain pointer to its own and consecutive tweens sit side by side in memory. The
// blocks double in size up to a limit, so a pool of a few tweens stays small.
class TickStates {
public:
    TickState& Add();
    std::size_t Count() const { return count; }

private:
    static constexpr std::size_t FirstBlockSize = 16;
    static constexpr std::size_t LargestBlockSize = 512;

    std::vector<std::unique_ptr<TickState[]>> blocks;
    // The size of the last block and how many of its states are handed out.
    std::size_t blockSize = 0;
    std::size_t usedInBlock = 0;
    std::size_t count = 0;
};

} // namespace KesUtil::Tween
