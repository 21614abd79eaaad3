#pragma once

// A stand-in for the school's server on a port of its own, between the program and the real
// PostgreSQL: it passes everything on both ways, or goes silent (accepts every connection and
// never answers, swallowing what comes: a server that hangs), or is gone (every connection
// closed and nothing listening: a server that was stopped). For the benchmarks only.

#include <arpa/inet.h>
#include <atomic>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace tellura::bench {

class Relay {
public:
    enum class Mode { Forward, Silent, Gone };

    explicit Relay(int serverPort) : serverPort_(serverPort) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        const int on = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in a = loopback(0);
        socklen_t size = sizeof a;
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
            ::listen(listener_, 64) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &size) != 0) {
            ::close(listener_);
            listener_ = -1;
            return;
        }
        port_ = ntohs(a.sin_port);
        thread_ = std::thread([this] { run(); });
    }
    ~Relay() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        closeAll();
    }
    Relay(const Relay&) = delete;
    Relay& operator=(const Relay&) = delete;

    int port() const { return port_; }
    // Takes effect within a few milliseconds; Gone cannot be undone.
    void setMode(Mode m) { mode_ = m; }

private:
    static sockaddr_in loopback(int port) {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<uint16_t>(port));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return a;
    }
    static bool pass(int from, int to) {
        char buffer[16384];
        const ssize_t n = ::read(from, buffer, sizeof buffer);
        if (n <= 0) return false;
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = ::write(to, buffer + done, std::size_t(n - done));
            if (w <= 0) return false;
            done += w;
        }
        return true;
    }
    void closeAll() {
        for (auto [client, server] : pairs_) {
            ::close(client);
            ::close(server);
        }
        for (int fd : held_)
            ::close(fd);
        pairs_.clear();
        held_.clear();
        if (listener_ >= 0) ::close(listener_);
        listener_ = -1;
    }
    void run() {
        while (!stop_) {
            const Mode mode = mode_;
            if (mode == Mode::Gone) {
                closeAll();
                ::usleep(5000);
                continue;
            }
            std::vector<pollfd> fds{{listener_, POLLIN, 0}};
            if (mode == Mode::Forward)
                for (auto [client, server] : pairs_) {
                    fds.push_back({client, POLLIN, 0});
                    fds.push_back({server, POLLIN, 0});
                }
            if (::poll(fds.data(), fds.size(), 5) <= 0) continue;
            if (fds[0].revents & POLLIN) {
                const int client = ::accept(listener_, nullptr, nullptr);
                if (client >= 0 && mode == Mode::Silent) {
                    held_.push_back(client);
                } else if (client >= 0) {
                    const int server = ::socket(AF_INET, SOCK_STREAM, 0);
                    const sockaddr_in a = loopback(serverPort_);
                    if (::connect(server, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0) {
                        pairs_.emplace_back(client, server);
                    } else {
                        ::close(server);
                        ::close(client);
                    }
                }
            }
            // A pair whose end closed is closed both ways, as a real connection would be.
            std::vector<std::pair<int, int>> open;
            for (std::size_t i = 0; i < pairs_.size(); ++i) {
                const auto [client, server] = pairs_[i];
                bool alive = true;
                if (mode == Mode::Forward && fds.size() > 1 + 2 * i) {
                    if (fds[1 + 2 * i].revents) alive = pass(client, server);
                    if (alive && fds[2 + 2 * i].revents) alive = pass(server, client);
                }
                if (alive) {
                    open.emplace_back(client, server);
                } else {
                    ::close(client);
                    ::close(server);
                }
            }
            pairs_ = std::move(open);
        }
    }

    int serverPort_;
    int port_ = 0;
    int listener_ = -1;
    std::atomic<Mode> mode_{Mode::Forward};
    std::atomic<bool> stop_{false};
    std::vector<std::pair<int, int>> pairs_; // touched on the relay's thread only
    std::vector<int> held_;
    std::thread thread_;
};

} // namespace tellura::bench
