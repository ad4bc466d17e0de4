#pragma once

namespace KesUtil::UIFlow {

// How a screen is put on top of the navigator's stack.
enum class OpenMode : int {
    // The current screen is closed and deactivated, and comes back on Back.
    Change = 0,
    // The new screen opens over the current one, which stays open and visible.
    Overlap = 1,
};

const char* OpenModeName(OpenMode mode);

} // namespace KesUtil::UIFlow
