#pragma once

#include "Runtime/Ads/IAdsBanner.h"

namespace KesUtil::Ads {

// A banner that shows nothing: what callers get when no platform has a banner, so that they
// always receive one.
class DummyBanner : public IAdsBanner {
public:
    bool IsReady() override { return true; }
    void Show() override {}
    void Hide() override {}
    // Asks the mediator to take it out of its banner list.
    void Destroy() override;
    void SetPosition(engine::Transform*, engine::Vector2) override {}
};

} // namespace KesUtil::Ads
