/*
 * Builds an endless dance for two figures out of nested tweens. Dance puts one sequence for each
 * hand, each head image and the whole figure into a group that waits for all of them, then repeats
 * it. PlayHadsUpDance gives each group to its own tracker, through which StopDance and OnDestroy
 * cancel it.
 */
#include "Runtime/Developer/DeveloperController.h"

#include "Runtime/Developer/MabbetController.h"
#include "Runtime/Developer/TavikController.h"
#include "Runtime/Tween/KesTween.h"
#include "Runtime/Tween/SpawnType.h"
#include "Runtime/Tween/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"

#include <vector>

namespace Kestor::Developer {

using KesUtil::Tween::KesTween;
using KesUtil::Tween::Tween;

namespace {

constexpr float HandLow = 160, HandHigh = 220, SwayTime = 0.5f;
constexpr float HeadSway = 10;
// Two sways of 0.5 s make the 1 s cycle. The longest jump takes 0.3 + 0.2 + 0.2 = 0.7 s, so it
// fits inside without stretching the cycle.
constexpr float JumpHeight = 50, JumpTime = 0.2f, MaxJumpDelay = 0.3f;

// A sequence of the tweens, in order.
Tween& InOrder(std::initializer_list<Tween*> steps) {
    Tween& sequence = KesTween::Sequance();
    for (Tween* step : steps)
        sequence.AddChild(*step);
    return sequence;
}

} // namespace

void DeveloperController::OnDestroy() {
    StopDance();
}

Tween* DeveloperController::Dance(IDeveloper* figure) {
    if (figure == nullptr) return nullptr;
    Tween& dance = KesTween::Spawn(KesUtil::Tween::SpawnType::WaitAll);
    for (engine::Image* hand : {figure->LeftHand(), figure->RightHand()}) {
        if (hand == nullptr) continue;
        engine::GameObject* part = hand->gameObject();
        // The second turn starts where the first ended, 160 to 220 and back to 160, so the repeat
        // begins without a visible snap.
        InOrder({&KesTween::RotateZ(part, HandLow, HandHigh, SwayTime),
                 &KesTween::RotateZ(part, HandHigh, HandLow, SwayTime)})
            .AddTo(dance);
    }
    for (engine::Image* head : figure->Head()) {
        engine::GameObject* part = head->gameObject();
        InOrder({&KesTween::MoveLocalX(part, -HeadSway, HeadSway, SwayTime),
                 &KesTween::MoveLocalX(part, HeadSway, -HeadSway, SwayTime)})
            .AddTo(dance);
    }
    if (engine::GameObject* all = figure->All()) {
        InOrder({&KesTween::Delay(engine::Random::Range(0.0f, MaxJumpDelay)),
                 &KesTween::MoveLocalY(all, 0, JumpHeight, JumpTime),
                 &KesTween::MoveLocalY(all, JumpHeight, 0, JumpTime)})
            .AddTo(dance);
    }
    dance.SetRepeatForever();
    return &dance.Play();
}

void DeveloperController::PlayHadsUpDance() {
    StopDance();
    mabbetDance.SetTween(Dance(mabbet.get()));
    tavikDance.SetTween(Dance(tavik.get()));
}

void DeveloperController::StopDance() {
    mabbetDance.Cancel();
    tavikDance.Cancel();
}

} // namespace Kestor::Developer
