/*
 * Prints log entries to stderr while echo is on and passes them to the listeners held in one hub
 * shared by the whole process. The logging helpers all end in Write, which calls the listeners on
 * the logging thread while holding the hub's mutex, so a slow listener delays other threads that
 * log. LogCapture is such a listener: it stores entries from construction to destruction under a
 * mutex of its own.
 */
#include "engine/core/Debug.h"

#include <atomic>
#include <cstdio>
#include <map>

namespace engine {
namespace {

struct LogHub {
    // Recursive, so a listener may subscribe or unsubscribe during a dispatch on its own thread
    // without deadlock.
    std::recursive_mutex mutex;
    // Ordered by id, and ids rise, so listeners run in the order they subscribed.
    std::map<int, Debug::Listener> listeners;
    int nextId = 1;
    // Atomic because Write reads it before taking the mutex.
    std::atomic<bool> echo{true};
};

// Built on first use, so logging also works during static initialization.
LogHub& Hub() {
    static LogHub hub;
    return hub;
}

// A listener that logs would recurse into the hub forever; entries raised inside a dispatch
// on the same thread are printed but not dispatched again.
thread_local int dispatchDepth = 0;

} // namespace

const char* LogTypeName(LogType type) {
    switch (type) {
    case LogType::Error: return "Error";
    case LogType::Assert: return "Assert";
    case LogType::Warning: return "Warning";
    case LogType::Log: return "Log";
    case LogType::Exception: return "Exception";
    }
    return "Log";
}

void Debug::Write(LogType type, std::string_view message, std::string_view stack) {
    LogHub& hub = Hub();
    std::string text(message);
    if (hub.echo.load(std::memory_order_relaxed)) {
        std::fprintf(stderr, "[%s] %s\n", LogTypeName(type), text.c_str());
    }
    // The depth is per thread: entries from other threads wait for the mutex instead of being
    // dropped.
    if (dispatchDepth > 0) return;
    // The dispatch holds the hub, so Unsubscribe on another thread returns only once its listener
    // is no longer running; a listener removed during the dispatch (on this thread) is skipped.
    std::lock_guard lock(hub.mutex);
    // A copy, since listeners may change the map while it is walked. One added during a dispatch
    // first hears the next entry.
    std::vector<std::pair<int, Listener>> snapshot(hub.listeners.begin(), hub.listeners.end());
    ++dispatchDepth;
    std::string stackText(stack);
    for (auto& [id, listener] : snapshot) {
        if (!hub.listeners.contains(id)) continue;
        // Catching here lets the remaining listeners run and makes sure dispatchDepth is lowered
        // again.
        try {
            listener(text, stackText, type);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "[Exception] log subscriber: %s\n", e.what());
        } catch (...) {
            std::fprintf(stderr, "[Exception] log subscriber threw\n");
        }
    }
    --dispatchDepth;
}

void Debug::Log(std::string_view message) { Write(LogType::Log, message); }
void Debug::LogWarning(std::string_view message) { Write(LogType::Warning, message); }
void Debug::LogError(std::string_view message) { Write(LogType::Error, message); }
void Debug::LogAssertion(std::string_view message) { Write(LogType::Assert, message); }

void Debug::LogException(const std::exception& e, std::string_view context) { LogException(e.what(), context); }

void Debug::LogException(std::string_view what, std::string_view context) {
    std::string text;
    if (!context.empty()) {
        text.append(context);
        text.append(": ");
    }
    text.append(what);
    Write(LogType::Exception, text);
}

int Debug::Subscribe(Listener listener) {
    LogHub& hub = Hub();
    std::lock_guard lock(hub.mutex);
    int id = hub.nextId++;
    hub.listeners.emplace(id, std::move(listener));
    return id;
}

void Debug::Unsubscribe(int id) {
    LogHub& hub = Hub();
    std::lock_guard lock(hub.mutex);
    // An unknown or already removed id does nothing.
    hub.listeners.erase(id);
}

void Debug::SetEcho(bool echo) { Hub().echo.store(echo, std::memory_order_relaxed); }

LogCapture::LogCapture() {
    // The listener keeps `this`, so the capture must stay at its address while subscribed.
    id = Debug::Subscribe([this](const std::string& message, const std::string&, LogType type) {
        std::lock_guard lock(mutex);
        entries.push_back({type, message});
    });
}

// Runs before the members are destroyed, so no dispatch on another thread can still be using them.
LogCapture::~LogCapture() { Debug::Unsubscribe(id); }

std::vector<LogCapture::Entry> LogCapture::Entries() const {
    std::lock_guard lock(mutex);
    return entries;
}

int LogCapture::Count(LogType type, std::string_view fragment) const {
    std::lock_guard lock(mutex);
    int count = 0;
    for (const auto& e : entries) {
        if (e.type == type && e.message.find(fragment) != std::string::npos) ++count;
    }
    return count;
}

bool LogCapture::Contains(std::string_view fragment) const {
    std::lock_guard lock(mutex);
    for (const auto& e : entries) {
        if (e.message.find(fragment) != std::string::npos) return true;
    }
    return false;
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex);
    entries.clear();
}

} // namespace engine
