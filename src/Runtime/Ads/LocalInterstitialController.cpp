/*
 * Runs a full-screen house ad from countdown to close: Load stores the seconds, Show starts a
 * one-second interval tied to the game object, and its completion swaps the counter for the close
 * button.
 */
#include "Runtime/Ads/LocalInterstitialController.h"

#include "Runtime/Tween/KesTween.h"
#include "Runtime/Tween/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace KesUtil::Ads {

namespace {

// A part that is not set is skipped, so a template without a counter still reaches its close
// button.
template <class T> void SetShown(const engine::Ref<T>& part, bool shown) {
    if (T* present = part.get()) present->gameObject()->SetActive(shown);
}

} // namespace

void LocalInterstitialController::Load(int seconds) {
    SetShown(closeButton, false);
    SetShown(timeCountText, true);
    time = seconds;
}

void LocalInterstitialController::Show() {
    gameObject()->SetActive(true);
    if (engine::Text* counter = timeCountText.get()) counter->text = std::to_string(time);
    const engine::Ref<LocalInterstitialController> self(this);
    Tween::KesTween::Interval(1, time)
        .SetTargetObject(gameObject())
        .SubscribeRepeat([self](Tween::Tween&, int repeat) {
            LocalInterstitialController* ad = self.get();
            if (!ad) return;
            // Repeats count from 1: with time 5 the first tick writes 5 - 1 + 1 = 5 and the fifth
            // writes 1.
            if (engine::Text* counter = ad->timeCountText.get()) counter->text = std::to_string(ad->time - repeat + 1);
        })
        .SubscribeComplete([self] {
            LocalInterstitialController* ad = self.get();
            if (!ad) return;
            SetShown(ad->closeButton, true);
            SetShown(ad->timeCountText, false);
        });
}

void LocalInterstitialController::Close() {
    Tween::KesTween::Cancel(gameObject());
    // Listeners run after the countdown has stopped and before the object is destroyed, so they
    // can still reach the ad.
    OnClose();
    engine::Destroy(gameObject());
}

} // namespace KesUtil::Ads
