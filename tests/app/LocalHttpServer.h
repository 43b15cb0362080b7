// A tiny HTTP server on 127.0.0.1 for tests: answers every request with 200 OK and counts
// requests, or (silent) takes each connection and never answers. Stops when destroyed.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace tw::test {

// One background thread accepts connections and deals with them one at a time, while the owner
// reads url() and requests(). The port is fixed before the constructor returns, so url() can be
// used at once.
class LocalHttpServer {
public:
    enum class Mode { Answer, Silent };
    explicit LocalHttpServer(Mode mode = Mode::Answer) : mode_(mode) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port, and getsockname below reads back which one it
        // chose.
        addr.sin_port = 0;
        bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        listen(fd_, 8);
        // Started last, because Serve accepts on fd_ and needs it bound and listening.
        thread_ = std::thread([this] { Serve(); });
    }
    ~LocalHttpServer() {
        // Set before the shutdown, so that a thread busy with a connection leaves its loop at the
        // next check instead of accepting again.
        stop_ = true;
        shutdown(fd_, SHUT_RDWR);
        close(fd_);
        if (thread_.joinable()) thread_.join();
        // Serve appends to held_ without a lock, so the list is read only after the join.
        for (int c : held_) close(c);
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    int requests() const { return requests_.load(); }

private:
    void Serve() {
        while (!stop_) {
            const int c = accept(fd_, nullptr, nullptr);
            if (c < 0) return;
            char buf[2048];
            (void)!recv(c, buf, sizeof buf, 0);
            if (mode_ == Mode::Silent) {
                held_.push_back(c);  // open until the server stops
                ++requests_;
                continue;
            }
            // Content-Length is 2 for the body "ok"; change the two together.
            const char* reply = "HTTP/1.0 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
            (void)!send(c, reply, std::strlen(reply), 0);
            close(c);
            ++requests_;
        }
    }
    Mode mode_;
    std::vector<int> held_;
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    std::thread thread_;
};

}  // namespace tw::test
