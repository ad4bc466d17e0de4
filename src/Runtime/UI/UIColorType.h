#pragma once

namespace KesUtil::UI {

// The colour roles a screen's colour scheme hands its widgets.
enum class UIColorType { Background = 0, Point = 1, TextOnBackground = 2, TextOnPoint = 3 };

} // namespace KesUtil::UI
