#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

namespace qor::testing {

// A loopback port that nothing answers on, held for the object's life so no other socket takes
// it. A refusing port is bound and never listens: a connection is refused at once. A silent port
// listens and never accepts: the connection completes in the backlog and the request waits for
// an answer that never comes, until a time-out ends it.
class UnreachablePort {
 public:
  enum class Kind { kRefusing, kSilent };

  explicit UnreachablePort(Kind kind) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
    if (fd_ < 0) throw std::runtime_error("socket() failed");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        (kind == Kind::kSilent && ::listen(fd_, 64) != 0)) {
      ::close(fd_);
      throw std::runtime_error("cannot hold a loopback port");
    }
    port_ = ntohs(address.sin_port);
  }
  ~UnreachablePort() { ::close(fd_); }
  UnreachablePort(const UnreachablePort&) = delete;
  UnreachablePort& operator=(const UnreachablePort&) = delete;

  std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  int fd_;
  int port_ = 0;
};

}  // namespace qor::testing
