#pragma once

#include "Runtime/Tween/TweenTracker.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace KesUtil::Tween {
class Tween;
}

namespace Kestor::Developer {

class IDeveloper;
class MabbetController;
class TavikController;

// The two mascots of the rating prompt and their hands-up dance: each figure sways its hands and
// heads and jumps, one cycle a second, without end, until StopDance.
class DeveloperController : public engine::Component {
public:
    DeveloperController() = default;
    // A copy's dances are its own.
    DeveloperController(const DeveloperController& other)
        : engine::Component(other), mabbet(other.mabbet), tavik(other.tavik) {}

    void OnDestroy() override;

    // Starts both dances (stopping any running ones first); each figure's jump waits a delay drawn
    // once between 0 and 0.3 s.
    void PlayHadsUpDance();
    void StopDance();

    engine::Ref<MabbetController> mabbet;
    engine::Ref<TavikController> tavik;
    KesUtil::Tween::TweenTracker mabbetDance;
    KesUtil::Tween::TweenTracker tavikDance;

private:
    static KesUtil::Tween::Tween* Dance(IDeveloper* figure);
};

} // namespace Kestor::Developer
