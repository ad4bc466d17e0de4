#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogType { Error, Assert, Warning, Log, Exception };

// The engine's log. Every entry goes to stderr (unless muted) and to each subscriber of
// Application::onLogMessage, synchronously on the logging thread. Usable from any thread.
class Debug {
public:
    using Listener = std::function<void(const std::string& message, const std::string& stack, LogType type)>;

    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void LogAssertion(std::string_view message);
    // Logs a caught exception; `context` says where it was caught ("Update of Enemy on 'Slime'").
    static void LogException(const std::exception& e, std::string_view context = {});
    static void LogException(std::string_view what, std::string_view context = {});

    static void Write(LogType type, std::string_view message, std::string_view stack = {});

    // Subscribers are identified by the returned id, since std::function has no identity. Entries
    // are dispatched one at a time; once Unsubscribe returns, the listener is not called again.
    static int Subscribe(Listener listener);
    static void Unsubscribe(int id);

    // Whether entries are also printed to stderr (tests that expect errors may mute it).
    static void SetEcho(bool echo);
};

// Collects every log entry while alive; for tests.
class LogCapture {
public:
    struct Entry {
        LogType type;
        std::string message;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Entry> Entries() const;
    // Entries of the given type whose message contains `fragment`.
    int Count(LogType type, std::string_view fragment = {}) const;
    bool Contains(std::string_view fragment) const;
    void Clear();

private:
    mutable std::mutex mutex;
    std::vector<Entry> entries;
    int id;
};

const char* LogTypeName(LogType type);

} // namespace engine
