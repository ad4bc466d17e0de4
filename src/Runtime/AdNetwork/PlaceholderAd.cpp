/*
 * Counts a placeholder ad down in unscaled time and rewrites its texts and button from the current
 * state. Begin starts it, Update ticks until the ad is watched, and Close hands the result to the
 * callback. Without a callback, before Begin or after Close, Update and Close do nothing.
 */
#include "Runtime/AdNetwork/PlaceholderAd.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <utility>

namespace KesUtil::AdNetwork {

void PlaceholderAd::Begin(bool isRewarded, int countdownSeconds, Closed closed) {
    rewarded = isRewarded;
    remaining = static_cast<float>(countdownSeconds);
    // A countdown of zero or less counts as watched at once, so even an interstitial can be closed
    // immediately.
    watched = countdownSeconds <= 0;
    onClosed = std::move(closed);
    show();
}

void PlaceholderAd::Update() {
    if (watched || !onClosed) return;
    remaining -= engine::Time::unscaledDeltaTime();
    if (remaining <= 0) {
        remaining = 0;
        watched = true;
    }
    show();
}

void PlaceholderAd::show() {
    // Rounded up, so 4.2 seconds read as 5 and the last fraction still reads as 1, not 0.
    const int left = static_cast<int>(std::ceil(remaining));
    if (engine::Text* kind = kindText.get()) kind->text = rewarded ? "Rewarded video" : "Interstitial";
    if (engine::Text* countdown = countdownText.get()) countdown->text = watched ? "" : std::to_string(left);
    if (engine::Text* status = statusText.get()) {
        if (rewarded) {
            status->text = watched ? "Reward earned" : "Reward in " + std::to_string(left) + " s";
        } else {
            status->text = watched ? "You can close the ad" : "Close in " + std::to_string(left) + " s";
        }
    }
    if (engine::Button* button = closeButton.get()) button->gameObject()->SetActive(rewarded || watched);
    if (engine::Text* label = closeText.get()) label->text = watched ? "Close" : "Skip";
}

void PlaceholderAd::Close() {
    if (!onClosed) return;
    // Emptied before the call, so a second click finds no callback and the result is told once.
    std::exchange(onClosed, nullptr)(watched);
}

} // namespace KesUtil::AdNetwork
