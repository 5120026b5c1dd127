#pragma once

// A minimal keep-alive responder on 127.0.0.1 for the benchmarks: a thread per connection that
// answers every request head with one write and TCP_NODELAY, so the figures show the client side
// rather than the server's write pattern. It accepts any number of connections at once (a thread
// each), so concurrent clients are never queued behind a worker pool. Lives for the process.

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <thread>

namespace qor::bench {

class PingServer {
 public:
  PingServer() {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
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
    std::thread([this] {
      while (true) {
        int connection = accept(listener_, nullptr, nullptr);
        if (connection < 0) return;
        std::thread(serve, connection).detach();
      }
    }).detach();
  }
  PingServer(const PingServer&) = delete;
  PingServer& operator=(const PingServer&) = delete;

  std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
  std::string url(const std::string& path) const { return baseUrl() + path; }

 private:
  static void serve(int connection) {
    int on = 1;
    setsockopt(connection, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
    static const std::string reply =
        "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 13\r\n\r\n"
        R"({"pong":true})";
    std::string pending;
    char buffer[4096];
    while (true) {
      auto n = recv(connection, buffer, sizeof(buffer), 0);
      if (n <= 0) break;
      pending.append(buffer, static_cast<size_t>(n));
      for (auto end = pending.find("\r\n\r\n"); end != std::string::npos;
           end = pending.find("\r\n\r\n")) {
        pending.erase(0, end + 4);
        send(connection, reply.data(), reply.size(), MSG_NOSIGNAL);
      }
    }
    close(connection);
  }

  int listener_ = -1;
  int port_ = 0;
};

// The process's one server, started at first use.
inline PingServer& pingServer() {
  static PingServer instance;
  return instance;
}

}  // namespace qor::bench
