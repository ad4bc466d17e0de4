/*
 * Prints log entries to stderr through a Debug subscription held from construction to destruction.
 */
#include "engine/io/TerminalLog.h"

#include "engine/core/Debug.h"

#include <cstdio>

namespace engine {

TerminalLog::TerminalLog(bool everything) {
    // Muted before subscribing and restored after unsubscribing, so that no entry is shown twice.
    Debug::SetEcho(false);
    subscription = Debug::Subscribe([everything](const std::string& message, const std::string&, LogType type) {
        if (everything || type != LogType::Log) std::fprintf(stderr, "[%s] %s\n", LogTypeName(type), message.c_str());
    });
}

TerminalLog::~TerminalLog() {
    Debug::Unsubscribe(subscription);
    Debug::SetEcho(true);
}

} // namespace engine
