/*
 * A background thread, started by the constructor and joined by the destructor, repeats a TCP
 * connection attempt and passes each result to a Reachability that must outlive the probe. The
 * mutex guards the stop flag and the round count, and is released during an attempt so that
 * neither waits on the network.
 */
#include "platform/ReachabilityProbe.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

ReachabilityProbe::Target ReachabilityProbe::Target::FromUrl(const std::string& url) {
    Target t;
    auto scheme = url.find("://");
    std::string rest = scheme == std::string::npos ? url : url.substr(scheme + 3);
    std::string schemeName = scheme == std::string::npos ? "" : url.substr(0, scheme);
    std::string authority = rest.substr(0, rest.find_first_of("/?#"));
    // Drops user information: "user@host:8443" leaves "host:8443".
    if (auto at = authority.rfind('@'); at != std::string::npos) authority = authority.substr(at + 1);
    std::string host = authority;
    std::string port;
    // Brackets are handled first because an IPv6 address has colons of its own: "[::1]:8080" gives
    // "::1" and "8080".
    if (!authority.empty() && authority[0] == '[') {
        auto close = authority.find(']');
        host = authority.substr(1, close == std::string::npos ? std::string::npos : close - 1);
        if (close != std::string::npos && close + 1 < authority.size() && authority[close + 1] == ':')
            port = authority.substr(close + 2);
    } else if (auto colon = authority.rfind(':'); colon != std::string::npos) {
        host = authority.substr(0, colon);
        port = authority.substr(colon + 1);
    }
    // Any scheme but "http", or none at all, gets 443.
    if (port.empty()) port = schemeName == "http" ? "80" : "443";
    t.host = host;
    t.port = port;
    return t;
}

ReachabilityProbe::ReachabilityProbe(Reachability& reachability, Target target, std::chrono::milliseconds interval,
                                     std::chrono::milliseconds connectTimeout)
    : reachability_(reachability), target_(std::move(target)), interval_(interval), timeout_(connectTimeout) {
    // Started in the body, when the members Run uses are all initialised.
    thread_ = std::thread([this] { Run(); });
}

ReachabilityProbe::~ReachabilityProbe() {
    {
        // Setting the flag under the lock keeps Run from missing the wake-up between its test and
        // its sleep. The join still waits for an attempt in progress.
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

int ReachabilityProbe::Rounds() const {
    std::lock_guard lock(mutex_);
    return rounds_;
}

void ReachabilityProbe::Run() {
    std::unique_lock lock(mutex_);
    while (!stop_) {
        lock.unlock();
        bool reachable = CanConnect(target_, timeout_);
        reachability_.Report(reachable);
        lock.lock();
        // Counted after the report, so whoever sees one round knows its result has been delivered.
        ++rounds_;
        wake_.wait_for(lock, interval_, [this] { return stop_; });
    }
}

bool ReachabilityProbe::CanConnect(const Target& target, std::chrono::milliseconds timeout) {
    if (target.host.empty()) return false;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(target.host.c_str(), target.port.c_str(), &hints, &found) != 0) return false;
    bool connected = false;
    for (addrinfo* a = found; a && !connected; a = a->ai_next) {
        // Non-blocking, so poll limits the wait. The timeout applies to each address, not to the
        // name lookup: two silent addresses at 3 seconds take 6.
        int fd = socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) continue;
        int r = connect(fd, a->ai_addr, a->ai_addrlen);
        if (r == 0) {
            connected = true;
        } else if (errno == EINPROGRESS) {
            pollfd p{fd, POLLOUT, 0};
            if (poll(&p, 1, static_cast<int>(timeout.count())) == 1) {
                int error = 0;
                socklen_t len = sizeof error;
                // A failed connection also makes the socket ready, so only a zero SO_ERROR means
                // success.
                connected = getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &len) == 0 && error == 0;
            }
        }
        close(fd);
    }
    freeaddrinfo(found);
    return connected;
}

} // namespace platform
