/*
 * Starts a program with its two output streams on pipes, gathers both in one poll loop until they
 * end or the time runs out, then reaps the child and turns its wait status into the result.
 * Reading both streams together keeps the child from blocking on one full pipe while the parent
 * waits on the other. The result starts at -1, which is what a failed pipe or spawn returns.
 */
#include "support/ProgramRun.h"

#include <array>
#include <csignal>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace engine::test {
namespace {

// Drops each inherited entry whose name is in the changes before adding the new values, so a
// changed variable does not appear twice.
std::vector<std::string> ChangedEnvironment(const std::map<std::string, std::optional<std::string>>& changes) {
    std::vector<std::string> variables;
    for (char** variable = environ; *variable; ++variable) {
        const std::string entry = *variable;
        if (!changes.contains(entry.substr(0, entry.find('=')))) variables.push_back(entry);
    }
    for (const auto& [name, value] : changes)
        if (value) variables.push_back(name + "=" + *value);
    return variables;
}

} // namespace

ProgramResult RunProgram(const std::vector<std::string>& arguments,
                         const std::map<std::string, std::optional<std::string>>& environment,
                         std::chrono::seconds limit) {
    ProgramResult result;
    int out[2], err[2];
    if (pipe2(out, O_CLOEXEC) != 0) return result;
    if (pipe2(err, O_CLOEXEC) != 0) {
        close(out[0]);
        close(out[1]);
        return result;
    }
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // The pipe ends are close-on-exec but their dup2 copies are not, so of the pipes the program
    // keeps just descriptors 1 and 2.
    posix_spawn_file_actions_adddup2(&files, out[1], 1);
    posix_spawn_file_actions_adddup2(&files, err[1], 2);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> variables = ChangedEnvironment(environment);
    std::vector<char*> envp;
    for (std::string& variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, argv[0], &files, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    // While the parent held a write end, read could never report the end of that stream.
    close(out[1]);
    close(err[1]);

    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::array<pollfd, 2> streams{{{out[0], POLLIN, 0}, {err[0], POLLIN, 0}}};
    std::array<std::string*, 2> texts{&result.out, &result.err};
    bool late = false;
    while (spawned == 0 && (streams[0].fd >= 0 || streams[1].fd >= 0)) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            late = true;
            break;
        }
        // A timeout returns 0 with no events set, and the next turn finds the time used up.
        // Entries with a negative descriptor are skipped by poll.
        if (poll(streams.data(), streams.size(), static_cast<int>(left.count())) < 0) break;
        for (std::size_t i = 0; i < streams.size(); ++i) {
            if (streams[i].fd < 0 || !(streams[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char buffer[4096];
            const ssize_t read = ::read(streams[i].fd, buffer, sizeof buffer);
            if (read > 0) {
                texts[i]->append(buffer, static_cast<std::size_t>(read));
            } else {
                close(streams[i].fd);
                streams[i].fd = -1;
            }
        }
    }
    for (const pollfd& stream : streams)
        if (stream.fd >= 0) close(stream.fd);
    if (spawned != 0) return result;
    // Killed before waitpid, which would otherwise wait for the program to end by itself.
    if (late) kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    // Tested first, since the kill would otherwise read as 128 + 9 = 137.
    if (late)
        result.status = -1;
    else if (WIFEXITED(status))
        result.status = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        result.status = 128 + WTERMSIG(status);
    return result;
}

} // namespace engine::test
