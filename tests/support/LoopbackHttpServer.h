/*
 * Runs a small HTTP listener on a background thread, so a client in the same process can talk to
 * it over a real socket. The constructor opens the socket and starts the thread, which takes
 * connections one after another: it reads a request, stores it, then answers or holds the
 * connection. The test thread and the server thread share the stored requests under a mutex and
 * the stop signal as an atomic flag.
 */
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

// A one-answer HTTP server on 127.0.0.1 and a free port, for the web client's tests: it keeps each request
// it reads and answers with a fixed status and body, or, when told to stay silent, never answers at all.
class LoopbackHttpServer {
public:
    LoopbackHttpServer(int status, std::string body, bool silent = false)
        : status_(status), body_(std::move(body)), silent_(silent) {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // The zeroed port makes the kernel pick a free one; getsockname below reads it back in
        // network byte order.
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(listener_, 8) != 0)
            throw std::runtime_error("cannot listen on loopback");
        socklen_t len = sizeof a;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        // Started last, because Serve uses the listening socket as soon as it runs.
        thread_ = std::thread([this] { Serve(); });
    }
    ~LoopbackHttpServer() {
        // The flag must be set before the join, or the loop would not end; the listener stays open
        // until the thread that polls it has finished.
        stop_ = true;
        thread_.join();
        ::close(listener_);
    }

    int Port() const { return port_; }
    std::string Url(const std::string& path = "/") const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    std::vector<std::string> Requests() {
        std::lock_guard lock(mutex_);
        return requests_;
    }

private:
    // Polls so it notices the stop within a tenth of a second; open connections close with it.
    void Serve() {
        // Connections left unanswered stay open here, so a client waits for its own timeout
        // instead of seeing a close.
        std::vector<int> held;
        while (!stop_) {
            pollfd p{listener_, POLLIN, 0};
            if (::poll(&p, 1, 100) != 1) continue;
            int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) continue;
            std::string request = Read(fd);
            {
                std::lock_guard lock(mutex_);
                requests_.push_back(request);
            }
            if (silent_) {
                held.push_back(fd);
                continue;
            }
            std::string answer = "HTTP/1.1 " + std::to_string(status_) +
                                 " X\r\nContent-Length: " + std::to_string(body_.size()) +
                                 "\r\nConnection: close\r\n\r\n" + body_;
            (void)!::write(fd, answer.data(), answer.size());
            ::close(fd);
        }
        for (int fd : held) ::close(fd);
    }
    std::string Read(int fd) {
        std::string in;
        char buf[4096];
        // A client that sends nothing costs at most 50 waits of 100 ms, about five seconds;
        // whatever arrived by then is returned.
        for (int rounds = 0; rounds < 50; ++rounds) {
            auto end = in.find("\r\n\r\n");
            if (end != std::string::npos) {
                auto cl = in.find("Content-Length: ");
                std::size_t need = cl == std::string::npos ? 0 : std::stoul(in.substr(cl + 16));
                // The 4 is the blank line itself: with the headers ending at 100 and a
                // Content-Length of 20, the request is whole at 124 bytes.
                if (in.size() >= end + 4 + need) return in;
            }
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 100) != 1) continue;
            ssize_t n = ::read(fd, buf, sizeof buf);
            if (n <= 0) break;
            in.append(buf, static_cast<std::size_t>(n));
        }
        return in;
    }

    int status_;
    std::string body_;
    bool silent_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::vector<std::string> requests_;
    std::thread thread_;
};

} // namespace testing_support
