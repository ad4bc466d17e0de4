/*
 * Numbers the vertical placements; CameraScaler's Aligned depends on these values.
 */
#pragma once

namespace KesUtil::CameraScaler {

enum class VerticalAlign { Top = 0, Center = 1, Bottom = 2 };

} // namespace KesUtil::CameraScaler
