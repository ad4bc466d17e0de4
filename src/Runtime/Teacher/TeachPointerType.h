#pragma once

namespace KesUtil::Teacher {

// The looks of the guide's pointer hand; the simulate kinds also raise a touch on the overlay's
// touch notifier. Values as stored.
enum class TeachPointerType {
    None = 0,
    One = 1,
    OneDown = 2,
    OneUp = 3,
    OneDownWithSimulate = 4,
    OneUpWithSimulate = 5,
    Two = 6,
    ZoomIn = 7,
    ZoomOut = 8,
    ZoomReady = 9,
};

} // namespace KesUtil::Teacher
