/*
 * Keeps one process-wide pointer to the analytics binding; the static sender reads it on each call
 * and returns quietly when null.
 */
#include "ui/UiAnalytics.h"

namespace {

UiAnalytics* installed = nullptr;

} // namespace

void UiAnalytics::Install(UiAnalytics* analytics) {
    installed = analytics;
}

UiAnalytics* UiAnalytics::Current() {
    return installed;
}

void UiAnalytics::SendWithSessionTime(const std::string& eventName) {
    if (!installed) return;
    installed->Event(eventName, {{"sessionTime", installed->SessionTime()}}, 1);
}
