/*
 * A small HTTP server on the loopback address that answers by script and records what it was
 * asked. One thread accepts, and each connection gets a thread that reads one request, looks up
 * the reply for its path, plays that reply's behaviour and closes. The mutex guards the scripts,
 * the records and the counters. Stopping takes two signals, a pipe for threads in poll and a
 * condition variable for those sitting out a delay, and the destructor then joins them all.
 */
#include "support/LoopbackHttpServer.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace engine::test {
namespace {

std::string Lower(std::string text) {
    // The character is taken as unsigned because tolower is undefined for negative values other
    // than EOF.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string Trim(const std::string& text) {
    auto begin = text.find_first_not_of(" \t");
    if (begin == std::string::npos) return {};
    auto end = text.find_last_not_of(" \t\r");
    return text.substr(begin, end - begin + 1);
}

const char* Reason(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 204:
        return "No Content";
    case 400:
        return "Bad Request";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    default:
        // An unlisted status still makes a complete status line, as only the number matters to a
        // client.
        return "Status";
    }
}

void SendAll(int fd, const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // One send may take just part of the bytes, so the loop goes on from where it stopped.
        // When the client has gone it gives up quietly.
        ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<std::size_t>(n);
    }
}

} // namespace

std::optional<std::string> LoopbackHttpServer::Request::Header(std::string name) const {
    // Serve stores header names in lower case, so lowering the wanted name makes the lookup ignore
    // case. If a header was sent twice, the first value is returned.
    name = Lower(std::move(name));
    for (const auto& [key, value] : headers) {
        if (key == name) return value;
    }
    return std::nullopt;
}

LoopbackHttpServer::LoopbackHttpServer() {
    if (::pipe2(stopPipe, O_CLOEXEC) != 0) throw std::runtime_error("LoopbackHttpServer: pipe failed");
    listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    // Port 0 lets the system choose, and getsockname then tells which port it was.
    if (listenFd < 0 || ::bind(listenFd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(listenFd, 64) != 0 || ::getsockname(listenFd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        throw std::runtime_error(std::string("LoopbackHttpServer: cannot listen: ") + std::strerror(errno));
    }
    boundPort = ntohs(address.sin_port);
    acceptor = std::thread([this] { AcceptLoop(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    {
        std::lock_guard lock(mutex);
        // Set under the lock, so that a thread in SleepUnlessStopped cannot check the flag, miss
        // the notification and then sleep out its whole delay.
        stopping = true;
    }
    stopped.notify_all();
    char byte = 1;
    // The byte is left unread, which keeps the pipe readable for each thread that polls it.
    [[maybe_unused]] ssize_t ignored = ::write(stopPipe[1], &byte, 1);
    // With the acceptor gone no thread can be added, so the list is walked without the lock.
    // Holding it would block the connections that need it to finish.
    acceptor.join();
    for (auto& connection : connections)
        connection.join();
    ::close(listenFd);
    ::close(stopPipe[0]);
    ::close(stopPipe[1]);
}

std::string LoopbackHttpServer::Url(const std::string& path) const {
    // The path is appended as it is, so it has to begin with a slash.
    return "http://127.0.0.1:" + std::to_string(boundPort) + path;
}

void LoopbackHttpServer::Script(const std::string& path, Reply reply) {
    ScriptSequence(path, {std::move(reply)});
}

void LoopbackHttpServer::ScriptSequence(const std::string& path, std::vector<Reply> replies) {
    // ReplyFor takes the front without checking, so an empty list is refused here. A new script
    // for a path replaces the old one.
    if (replies.empty()) throw std::invalid_argument("LoopbackHttpServer: a script needs a reply");
    std::lock_guard lock(mutex);
    script[path] = std::move(replies);
}

std::vector<LoopbackHttpServer::Request> LoopbackHttpServer::Requests() const {
    std::lock_guard lock(mutex);
    return requests;
}

int LoopbackHttpServer::MaxInFlight() const {
    std::lock_guard lock(mutex);
    return maxInFlight;
}

std::size_t LoopbackHttpServer::StreamedBytes() const {
    std::lock_guard lock(mutex);
    // Counts what the socket accepted from streamed bodies, which can be more than the client has
    // read so far.
    return streamedBytes;
}

LoopbackHttpServer::Reply LoopbackHttpServer::ReplyFor(const std::string& path) {
    std::lock_guard lock(mutex);
    // The whole request target is the key, so "/a?x=1" does not find a script for "/a".
    auto it = script.find(path);
    if (it != script.end()) {
        Reply reply = it->second.front();
        // The last reply is kept for later requests: a sequence of 503 and 200 answers 503, 200,
        // 200.
        if (it->second.size() > 1) it->second.erase(it->second.begin());
        return reply;
    }
    Reply missing;
    missing.status = 404;
    // Names the path in the body, so that a test which asked for the wrong one can see it.
    missing.body = "no script for " + path;
    return missing;
}

// Waits for data on `fd` or for the stop signal; false once the server stops.
bool LoopbackHttpServer::WaitReadable(int fd) {
    pollfd fds[2] = {{fd, POLLIN, 0}, {stopPipe[0], POLLIN, 0}};
    for (;;) {
        int n = ::poll(fds, 2, -1);
        if (n < 0 && errno == EINTR) continue;
        // The stop signal is looked at first, so a request that arrives while the server stops is
        // dropped.
        if (n < 0 || (fds[1].revents & POLLIN)) return false;
        return true;
    }
}

// Waits until `fd` takes more bytes (or is closed by the peer); false once the server stops.
bool LoopbackHttpServer::WaitWritable(int fd) {
    pollfd fds[2] = {{fd, POLLOUT, 0}, {stopPipe[0], POLLIN, 0}};
    for (;;) {
        int n = ::poll(fds, 2, -1);
        if (n < 0 && errno == EINTR) continue;
        // A hangup gives true as well, and the send that follows reports it.
        return n > 0 && !(fds[1].revents & POLLIN);
    }
}

void LoopbackHttpServer::StreamBody(int fd, std::size_t bytes) {
    const std::string chunk(64 * 1024, 'x');
    while (bytes > 0 && WaitWritable(fd)) {
        // Does not block, so a client that reads slowly keeps the thread in WaitWritable, where
        // the stop signal is seen, and not inside send. For 150000 bytes the pieces are at most
        // 65536, 65536 and 18928 long.
        const ssize_t n = ::send(fd, chunk.data(), std::min(bytes, chunk.size()), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
        if (n <= 0) return;
        bytes -= static_cast<std::size_t>(n);
        // Locked for each piece, so a test can read the count while the body is still on its way.
        std::lock_guard lock(mutex);
        streamedBytes += static_cast<std::size_t>(n);
    }
}

bool LoopbackHttpServer::SleepUnlessStopped(int ms) {
    std::unique_lock lock(mutex);
    // True when the full delay has passed, false when the server stops. The predicate keeps a
    // chance wake-up from ending the delay early.
    return !stopped.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping; });
}

void LoopbackHttpServer::AcceptLoop() {
    while (WaitReadable(listenFd)) {
        int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        std::lock_guard lock(mutex);
        connections.emplace_back([this, fd] { Serve(fd); });
    }
}

void LoopbackHttpServer::Serve(int fd) {
    std::string buffer;
    char chunk[4096];
    // Adds up to 4096 bytes to the buffer; false on a stop, a close or an error.
    auto readMore = [&] {
        if (!WaitReadable(fd)) return false;
        ssize_t n = ::recv(fd, chunk, sizeof(chunk), 0);
        if (n <= 0) return false;
        buffer.append(chunk, static_cast<std::size_t>(n));
        return true;
    };
    std::size_t headerEnd;
    // The head can arrive in pieces, with the blank line split between two of them, so the whole
    // buffer is searched after each read. A client that leaves before that is not recorded.
    while ((headerEnd = buffer.find("\r\n\r\n")) == std::string::npos) {
        if (!readMore()) {
            ::close(fd);
            return;
        }
    }
    Request request;
    std::size_t lineEnd = buffer.find("\r\n");
    std::string requestLine = buffer.substr(0, lineEnd);
    auto firstSpace = requestLine.find(' ');
    auto secondSpace = requestLine.find(' ', firstSpace + 1);
    request.method = requestLine.substr(0, firstSpace);
    // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so the path is the 2 characters from
    // position 4.
    request.path = requestLine.substr(firstSpace + 1, secondSpace - firstSpace - 1);
    std::size_t contentLength = 0;
    for (std::size_t at = lineEnd + 2; at < headerEnd;) {
        // Always found: the last header line ends with the first half of the blank line at
        // headerEnd.
        std::size_t end = buffer.find("\r\n", at);
        std::string line = buffer.substr(at, end - at);
        at = end + 2;
        auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::string name = Lower(Trim(line.substr(0, colon)));
        std::string value = Trim(line.substr(colon + 1));
        if (name == "content-length") {
            char* end = nullptr;
            contentLength = std::strtoul(value.c_str(), &end, 10);
            // A length with no digits or with text after them closes the connection without an
            // answer, and the request is not recorded. This `end` is a pointer that hides the
            // offset above.
            if (end == value.c_str() || *end != '\0') {
                ::close(fd);
                return;
            }
        }
        request.headers.emplace_back(name, value);
    }
    // Skips the four characters that end the head. Without a Content-Length the body is taken as
    // empty.
    std::size_t bodyStart = headerEnd + 4;
    while (buffer.size() < bodyStart + contentLength) {
        if (!readMore()) {
            ::close(fd);
            return;
        }
    }
    request.body = buffer.substr(bodyStart, contentLength);
    Reply reply = ReplyFor(request.path);
    {
        std::lock_guard lock(mutex);
        // Recorded before the delay and the answer, so a client that has its reply finds its
        // request in the list. Requests that are never answered are recorded too.
        requests.push_back(request);
        // Counts from a fully read request to the end of its reply, so three replies held back at
        // once by a delay give 3.
        maxInFlight = std::max(maxInFlight, ++inFlight);
    }
    bool live = reply.delayMs <= 0 || SleepUnlessStopped(reply.delayMs);
    if (live && reply.behaviour == Behaviour::NeverAnswer) {
        // Stays until the client gives up (the socket reads its close) or the server stops.
        while (WaitReadable(fd) && ::recv(fd, chunk, sizeof(chunk), 0) > 0) {
        }
        live = false;
    }
    // CloseEarly sends nothing, not even a status line, and goes straight to the close.
    if (live && reply.behaviour != Behaviour::CloseEarly) {
        std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " " + Reason(reply.status) + "\r\n";
        for (const auto& [name, value] : reply.headers)
            head += name + ": " + value + "\r\n";
        const bool streams = reply.behaviour == Behaviour::Stream;
        // A stream that does not announce its length leaves the client to learn the end from the
        // close.
        if (!streams || reply.announceLength)
            head += "Content-Length: " + std::to_string(streams ? reply.streamBytes : reply.body.size()) + "\r\n";
        head += "Connection: close\r\n\r\n";
        std::string body = streams ? std::string() : reply.body;
        // The head already holds the full length, so a body of 10 bytes is announced as 10 and
        // sent as 5.
        if (reply.behaviour == Behaviour::TruncateBody) body.resize(body.size() / 2);
        SendAll(fd, head + body);
        if (streams) StreamBody(fd, reply.streamBytes);
    }
    {
        std::lock_guard lock(mutex);
        // Lowered before the socket closes, so a client that waits for the close and then asks
        // again does not count as overlapping with itself.
        --inFlight;
    }
    ::shutdown(fd, SHUT_RDWR);
    ::close(fd);
}

} // namespace engine::test
