#pragma once

#include <string>

// Sends a named event without parameters straight to the analytics service, past the framework's
// analytics front (no default parameters, no keeping while the service is not ready).
class FirebaseFunc {
public:
    static void SetAnalytics(const std::string& eventName);
};
