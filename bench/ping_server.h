#pragma once

// A minimal keep-alive responder on 127.0.0.1 for the benchmarks: one thread on epoll that
// answers every request head with one write (TCP_NODELAY), so the figures show the client side
// rather than the server's. Any number of connections are served at once and none is queued
// behind a worker pool; accepted() counts the connections, so a benchmark can tell whether its
// clients kept theirs. Lives for the process.

#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>
#include <unordered_map>

namespace qor::bench {

class PingServer {
 public:
  PingServer() {
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    int on = 1;
    setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    listen(listener_, SOMAXCONN);
    socklen_t length = sizeof(address);
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    poller_ = epoll_create1(0);
    watch(listener_);
    std::thread([this] { serve(); }).detach();
  }
  PingServer(const PingServer&) = delete;
  PingServer& operator=(const PingServer&) = delete;

  std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
  std::string url(const std::string& path) const { return baseUrl() + path; }
  long accepted() const { return accepted_.load(); }

 private:
  void watch(int fd) {
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.fd = fd;
    epoll_ctl(poller_, EPOLL_CTL_ADD, fd, &event);
  }

  void serve() {
    static const std::string reply =
        "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 13\r\n\r\n"
        R"({"pong":true})";
    std::unordered_map<int, std::string> pending;
    epoll_event events[256];
    char buffer[16384];
    while (true) {
      const int ready = epoll_wait(poller_, events, 256, -1);
      for (int i = 0; i < ready; ++i) {
        const int fd = events[i].data.fd;
        if (fd == listener_) {
          for (int connection;
               (connection = accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK)) >= 0;) {
            int on = 1;
            setsockopt(connection, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
            ++accepted_;
            watch(connection);
          }
          continue;
        }
        auto n = recv(fd, buffer, sizeof(buffer), 0);
        if (n <= 0) {
          pending.erase(fd);
          close(fd);
          continue;
        }
        auto& text = pending[fd];
        text.append(buffer, static_cast<size_t>(n));
        for (auto end = text.find("\r\n\r\n"); end != std::string::npos;
             end = text.find("\r\n\r\n")) {
          text.erase(0, end + 4);
          send(fd, reply.data(), reply.size(), MSG_NOSIGNAL);
        }
      }
    }
  }

  int listener_ = -1;
  int poller_ = -1;
  int port_ = 0;
  std::atomic<long> accepted_{0};
};

// The process's one server, started at first use.
inline PingServer& pingServer() {
  static PingServer instance;
  return instance;
}

}  // namespace qor::bench
