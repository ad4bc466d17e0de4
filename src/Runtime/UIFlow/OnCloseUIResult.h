#pragma once

namespace KesUtil::UIFlow {

// What a closing screen asks of the navigator.
enum class OnCloseUIResult : int {
    // Nothing more until the screen calls its finish callback.
    WaitForFinishCallback = 0,
    // Do the stack step and show what comes next at once; hide the closing screen and end the move
    // when the screen calls its finish callback.
    WaitForFinishCallbackAndFastDisplayNext = 1,
    // Finish at once.
    DoNotWait = 2,
};

} // namespace KesUtil::UIFlow
