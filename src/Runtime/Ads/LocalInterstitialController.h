#pragma once

#include "Runtime/DB/Delegate.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Text;
} // namespace engine

namespace KesUtil::Ads {

// The controller on every house-ad interstitial template: a countdown on the counter text, then
// the close button (bound to Close in the template) in its place.
class LocalInterstitialController : public engine::Component {
public:
    // Hides the close button, shows the counter and stores the countdown.
    void Load(int seconds);
    // Shows the ad and counts down once a second: for 5 the counter reads 5, 5, 4, 3, 2, 1 over six
    // seconds, then the close button shows and the counter hides.
    void Show();
    // Stops the countdown, tells OnClose and removes the ad.
    void Close();

    engine::Ref<engine::Text> timeCountText;
    engine::Ref<engine::Button> closeButton;
    KesDB::Delegate<> OnClose;
    int time = 0;
};

} // namespace KesUtil::Ads
