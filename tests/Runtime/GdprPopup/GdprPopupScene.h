#pragma once

#include "Runtime/GdprPopup/IGdprServices.h"
#include "Runtime/GdprPopup/IGdprTermsList.h"
#include "engine/core/Component.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Transform;
}

namespace KesUtil::Disabled {
class GdprPopup;
}

// The analytics front and ads manager as the consent popup sees them, recording what it is told.
struct RecordingServices : KesUtil::Disabled::IGdprServices {
    std::vector<std::string> analyticsTerms{"https://analytics.example/privacy"};
    std::vector<std::string> adsTerms{"https://ads-one.example/terms", "https://ads-two.example/terms"};
    std::vector<std::pair<std::string, EventData>> events;
    std::vector<bool> analyticsConsents;
    std::vector<bool> adsConsents;

    void Event(const std::string& eventName, const EventData& eventData) override {
        events.emplace_back(eventName, eventData);
    }
    std::vector<std::string> AnalyticsTerms() override { return analyticsTerms; }
    std::vector<std::string> AdsTerms() override { return adsTerms; }
    void SetAnalyticsConsent(bool isEnabled) override { analyticsConsents.push_back(isEnabled); }
    void SetAdsConsent(bool isEnabled) override { adsConsents.push_back(isEnabled); }
};

// The terms list as the table view would show it: one row object per row under its own object,
// each with a GdprTermsListCell and an "OpenTerms" button that runs the click action of that name.
class TermsListStandIn : public engine::Component, public KesUtil::Disabled::IGdprTermsList {
public:
    void AddClickCellEvent(const std::string& buttonName, ClickAction action) override;
    void SetDBSource(std::vector<Row> rows) override;
    void ReloadData() override;

    std::map<std::string, ClickAction> clickActions;
    std::vector<Row> source;
    int reloads = 0;
};

// The consent popup on the canvas: "GdprPopup" with its four layers "StartLayer", "HowLayer",
// "OptionLayer" (the "AnalyticsSwitch" and "AdsSwitch", the "TermsList", "SaveButton") and
// "WarningLayer", their texts and buttons, started by a class initializer.
KesUtil::Disabled::GdprPopup* BuildGdprPopup(engine::Transform* canvas, std::shared_ptr<RecordingServices> services,
                                             const std::map<std::string, std::string>& texts);

// The scene's English texts by text object name.
const std::map<std::string, std::string>& GdprEnglishTexts();
