/*
 * An analytics service that stores the calls it receives in a `Log` held jointly with the test, so
 * the records outlast the service. Its recording methods take the log's mutex, so events may
 * arrive from several threads. Tests that read the log's fields directly hold no lock and should
 * do so only once the sending calls have finished.
 */
#pragma once

#include "Runtime/Analytics/IAnalyticsLib.h"

#include <mutex>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace KesUtil::Analytics::test {

// An analytics service that records what the front hands it (a copy of each event's parameters,
// and the dictionary object itself), and can be told to throw.
class RecordingAnalyticsLib : public IAnalyticsLib {
public:
    struct Received {
        std::string name;
        // Tells a null dictionary from an empty one, since `data` is empty in both cases.
        bool hadData = false;
        // Copied on arrival, so it still shows what was received if the sender changes its
        // dictionary later.
        EventData data;
        EventDataPtr object;
        int count = 0;
    };

    // The mutex makes this type impossible to copy, so it is passed around by shared_ptr.
    struct Log {
        std::mutex mutex;
        std::vector<Received> events;
        std::vector<std::pair<std::string, std::string>> customData;
        std::vector<bool> consents;
        std::vector<std::string> exceptions;
        bool throwOnEvent = false;

        std::vector<std::string> Names() {
            std::lock_guard lock(mutex);
            std::vector<std::string> names;
            for (const Received& e : events)
                names.push_back(e.name);
            return names;
        }
    };

    explicit RecordingAnalyticsLib(std::shared_ptr<Log> log, std::string terms = "https://example.org/terms")
        : log(std::move(log)), terms(std::move(terms)) {}

    void Event(const std::string& name, const EventDataPtr& data, int count) override {
        std::lock_guard lock(log->mutex);
        // Throws before the push, so a refused event leaves no record; the guard releases the
        // mutex on the way out.
        if (log->throwOnEvent) throw std::runtime_error("recording service refuses " + name);
        log->events.push_back({name, data != nullptr, data ? *data : EventData{}, data, count});
    }
    std::string TermsURL() const override { return terms; }
    void SetUserConsent(bool isEnabled) override {
        std::lock_guard lock(log->mutex);
        log->consents.push_back(isEnabled);
    }
    void SetCustomData(const std::string& key, const std::string& value) override {
        std::lock_guard lock(log->mutex);
        log->customData.emplace_back(key, value);
    }
    void LogException(const std::exception& exception) override {
        std::lock_guard lock(log->mutex);
        // The text is copied because the exception need not live beyond this call.
        log->exceptions.push_back(exception.what());
    }

private:
    std::shared_ptr<Log> log;
    std::string terms;
};

} // namespace KesUtil::Analytics::test
