#pragma once

namespace KesUtil::Tween {

// Which property an initial-information entry restores.
enum class InitialType : int {
    Position = 0,
    LocalPosition = 1,
    Size = 2,
    Rotate = 3,
    Scale = 4,
    Enable = 5,
    UIColor = 6,
    UIAlpha = 7,
    UIText = 8,
};

} // namespace KesUtil::Tween
