#pragma once

namespace engine {

// A program's log on its terminal for as long as it lives: the problems (errors, assertions,
// warnings, exceptions) on stderr, and the routine entries too when `everything` is set. It takes
// the place of the log's own echo, which it mutes while it lives.
class TerminalLog {
public:
    explicit TerminalLog(bool everything);
    ~TerminalLog();
    TerminalLog(const TerminalLog&) = delete;
    TerminalLog& operator=(const TerminalLog&) = delete;

private:
    int subscription = 0;
};

} // namespace engine
