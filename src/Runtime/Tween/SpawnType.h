#pragma once

namespace KesUtil::Tween {

// When a spawn ends; stored on the spawn as a one-letter option code.
enum class SpawnType : int {
    WaitAll = 0,
    WaitAnyKeepPlayOtherChilds = 1,
    WaitAnyCancelOtherChilds = 2,
    WaitAnySkipOtherChilds = 3,
};

} // namespace KesUtil::Tween
