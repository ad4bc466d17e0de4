#pragma once

namespace KesUtil::UIFlow {

// What the navigator does with a closed screen's scene object.
enum class CloseMode : int {
    Destroy = 0,
    Disable = 1,
    // Leaves the object as it is.
    None = 2,
};

} // namespace KesUtil::UIFlow
