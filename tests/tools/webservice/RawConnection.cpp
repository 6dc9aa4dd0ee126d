#include "tools/webservice/RawConnection.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>

namespace tessilon::tools::webservice::test {

namespace {

sockaddr_in loopback(const std::string& address, int port) {
  sockaddr_in result{};
  result.sin_family = AF_INET;
  result.sin_port = htons(static_cast<std::uint16_t>(port));
  inet_pton(AF_INET, address.c_str(), &result.sin_addr);
  return result;
}

}  // namespace

RawConnection::RawConnection(int port, const std::string& source) {
  _fd = socket(AF_INET, SOCK_STREAM, 0);
  if (_fd < 0) return;
  const sockaddr_in from = loopback(source, 0);
  const sockaddr_in to = loopback("127.0.0.1", port);
  if (bind(_fd, reinterpret_cast<const sockaddr*>(&from), sizeof(from)) != 0 ||
      connect(_fd, reinterpret_cast<const sockaddr*>(&to), sizeof(to)) != 0) {
    close(_fd);
    _fd = -1;
  }
}

RawConnection::~RawConnection() {
  if (_fd >= 0) close(_fd);
}

bool RawConnection::send(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t sent = ::send(_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) continue;
    if (sent <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(sent));
  }
  return true;
}

std::string RawConnection::readUntilClosed(std::chrono::milliseconds patience) {
  std::string received;
  const auto until = std::chrono::steady_clock::now() + patience;
  std::array<char, 4096> buffer{};
  while (!_closed) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    pollfd one{_fd, POLLIN, 0};
    if (left.count() <= 0 || poll(&one, 1, static_cast<int>(left.count())) <= 0) break;
    const ssize_t got = recv(_fd, buffer.data(), buffer.size(), 0);
    if (got <= 0) {
      _closed = true;
    } else {
      received.append(buffer.data(), static_cast<std::size_t>(got));
    }
  }
  return received;
}

bool RawConnection::closedWithin(std::chrono::milliseconds patience) {
  readUntilClosed(patience);
  return _closed;
}

std::string RawConnection::post(const std::string& path, const std::string& body) {
  return "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: text/plain\r\nContent-Length: " +
         std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

int RawConnection::statusOf(const std::string& reply) {
  if (reply.rfind("HTTP/1.", 0) != 0 || reply.size() < 12) return 0;
  return std::atoi(reply.substr(9, 3).c_str());
}

std::string RawConnection::bodyOf(const std::string& reply) {
  const auto end = reply.find("\r\n\r\n");
  return end == std::string::npos ? "" : reply.substr(end + 4);
}

}  // namespace tessilon::tools::webservice::test
