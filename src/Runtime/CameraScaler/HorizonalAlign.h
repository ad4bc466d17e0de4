/*
 * Numbers the horizontal placements; CameraScaler's Aligned depends on these values.
 */
#pragma once

namespace KesUtil::CameraScaler {

enum class HorizonalAlign { Left = 0, Center = 1, Right = 2 };

} // namespace KesUtil::CameraScaler
