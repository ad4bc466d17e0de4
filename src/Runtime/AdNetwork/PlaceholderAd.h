#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <functional>
#include <string>

namespace engine {
class Button;
class Text;
} // namespace engine

namespace KesUtil::AdNetwork {

// The placeholder ad on screen: a countdown in real time and a close button. An interstitial's
// close button shows once the countdown is over; a rewarded ad's shows at once (as "Skip") and
// reads "Close" once the countdown is over and the reward is earned. Closing tells the network
// once whether the ad was watched to the end.
class PlaceholderAd : public engine::Component {
public:
    using Closed = std::function<void(bool watchedToEnd)>;

    void Begin(bool rewarded, int seconds, Closed onClosed);
    // The close button's action.
    void Close();
    void Update() override;

    bool IsWatched() const { return watched; }
    float Remaining() const { return remaining; }

    engine::Ref<engine::Text> kindText;
    engine::Ref<engine::Text> countdownText;
    engine::Ref<engine::Text> statusText;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Text> closeText;

private:
    void show();

    bool rewarded = false;
    bool watched = false;
    float remaining = 0;
    Closed onClosed;
};

} // namespace KesUtil::AdNetwork
