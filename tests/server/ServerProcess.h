/*
 * Starts the server with its standard output on a pipe and learns the port from what it prints
 * there. The constructor returns once the address has been read; otherwise it kills the child and
 * throws. The methods share pid_, which is positive while a child remains to be reaped and goes
 * back to zero once Stop or Kill has reaped it, so a later call, the destructor's included, does
 * nothing.
 */
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

// The real pendori-server binary in a process of its own, listening on a free loopback port.
class ServerProcess {
public:
    explicit ServerProcess(const std::string& dbUrl, std::vector<std::string> extra = {}) {
        std::vector<std::string> args = {
            PENDORI_SERVER_BINARY,  "serve", "--listen", "127.0.0.1:0", "--db", dbUrl, "--quiet", "--rate-limit", "0",
            "--address-rate-limit", "0"};
        args.insert(args.end(), extra.begin(), extra.end());
        std::vector<char*> argv;
        // These pointers refer into the strings of args, so args must stay unchanged until the
        // spawn.
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        int out[2];
        if (pipe(out) != 0) throw std::runtime_error("pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
            throw std::runtime_error("cannot start pendori-server");
        }
        posix_spawn_file_actions_destroy(&actions);
        // While the parent held a write end too, read would never report the end of the pipe after
        // a child that died early.
        close(out[1]);
        // The first line names the address: "pendori-server listening on http://127.0.0.1:PORT (...)".
        std::string line;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
            pollfd p{out[0], POLLIN, 0};
            if (poll(&p, 1, 100) <= 0) continue;
            char buffer[256];
            ssize_t n = read(out[0], buffer, sizeof buffer);
            if (n <= 0) break;
            line.append(buffer, static_cast<size_t>(n));
        }
        close(out[0]);
        size_t at = line.find("127.0.0.1:");
        if (at == std::string::npos) {
            // No destructor runs for a constructor that throws, so the child has to be reaped
            // here.
            Kill();
            throw std::runtime_error("pendori-server did not start: " + line);
        }
        port_ = std::stoi(line.substr(at + 10));
    }
    ~ServerProcess() { Kill(); }
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    int Port() const { return port_; }

    void Terminate() {
        if (pid_ > 0) kill(pid_, SIGTERM);
    }

    // SIGTERM, then waits; answers the exit status (or -1 when it had to be killed).
    int Stop() {
        if (pid_ <= 0) return -1;
        Terminate();
        // 200 tries 50 ms apart give the server about ten seconds to end by itself.
        for (int i = 0; i < 200; ++i) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = 0;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            usleep(50000);
        }
        Kill();
        return -1;
    }

    void Kill() {
        // A kill with pid 0 would signal the test's own process group.
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }

private:
    pid_t pid_ = 0;
    int port_ = 0;
};
