#include "webservice/GuardedHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <optional>

namespace tessilon::tools::webservice {

namespace {

using Clock = std::chrono::steady_clock;

// How often a wait looks whether the server is stopping.
constexpr std::chrono::milliseconds STOP_CHECK{50};

// How long, and for how many bytes, a closing connection is drained.
constexpr std::chrono::milliseconds LINGER{500};
constexpr std::size_t LINGER_BYTES = 1 << 20;

thread_local bool closeRequested = false;

std::string addressText(const sockaddr_storage& address, int* port) {
  std::array<char, INET6_ADDRSTRLEN> text{};
  if (address.ss_family == AF_INET) {
    const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
    inet_ntop(AF_INET, &v4.sin_addr, text.data(), text.size());
    if (port) *port = ntohs(v4.sin_port);
  } else if (address.ss_family == AF_INET6) {
    const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
    inet_ntop(AF_INET6, &v6.sin6_addr, text.data(), text.size());
    if (port) *port = ntohs(v6.sin6_port);
  }
  return text.data();
}

/// The socket of one connection as httplib reads and writes it, with a
/// deadline and a byte budget for each request.
class GuardedStream final : public httplib::Stream {
 public:
  GuardedStream(socket_t sock, const std::atomic<socket_t>& listening, const HttpLimits& limits)
      : _sock(sock), _listening(listening), _limits(limits) {
    sockaddr_storage address{};
    socklen_t length = sizeof(address);
    if (getpeername(sock, reinterpret_cast<sockaddr*>(&address), &length) == 0)
      _remoteAddress = addressText(address, &_remotePort);
    length = sizeof(address);
    if (getsockname(sock, reinterpret_cast<sockaddr*>(&address), &length) == 0)
      _localAddress = addressText(address, &_localPort);
  }

  [[nodiscard]] const std::string& remoteAddress() const { return _remoteAddress; }
  /// A limit broke (a deadline passed, the budget ran out) or the socket failed.
  [[nodiscard]] bool broken() const { return _readBroken || _writeBroken; }

  /// Waits for the next request to begin, until `until`; false when none came.
  bool awaitRequest(Clock::time_point until) {
    if (_begin < _end) return true;
    return waitFor(POLLIN, until);
  }

  /// Starts the limits of a new request.
  void beginRequest(Clock::time_point readDeadline) {
    _readDeadline = readDeadline;
    _writeDeadline.reset();
    _budget = _limits.maxHeaderBytes + _limits.maxBodyBytes;
  }

  // httplib::Stream
  bool is_readable() const override { return _begin < _end || (!_readBroken && readable(_readDeadline)); }
  bool is_writable() const override { return !_writeBroken; }

  // After a broken read httplib may still answer (400 for a request cut off),
  // under the write deadline.
  ssize_t read(char* ptr, size_t size) override {
    if (_readBroken) return -1;
    if (_budget == 0) return failRead();
    while (_begin == _end) {
      if (!waitFor(POLLIN, _readDeadline)) return failRead();
      const ssize_t received = recv(_sock, _buffer.data(), _buffer.size(), MSG_DONTWAIT);
      if (received == 0) {
        _readBroken = true;  // the client closed its side
        return 0;
      }
      if (received < 0) {
        if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) continue;
        return failRead();
      }
      _begin = 0;
      _end = static_cast<std::size_t>(received);
    }
    const std::size_t count = std::min({size, _end - _begin, _budget});
    std::copy_n(_buffer.data() + _begin, count, ptr);
    _begin += count;
    _budget -= count;
    return static_cast<ssize_t>(count);
  }

  ssize_t write(const char* ptr, size_t size) override {
    if (_writeBroken) return -1;
    if (!_writeDeadline) _writeDeadline = Clock::now() + _limits.requestDeadline;
    while (true) {
      if (!waitFor(POLLOUT, *_writeDeadline)) return failWrite();
      const ssize_t sent = send(_sock, ptr, size, MSG_DONTWAIT | MSG_NOSIGNAL);
      if (sent >= 0) return sent;
      if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return failWrite();
    }
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    ip = _remoteAddress;
    port = _remotePort;
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    ip = _localAddress;
    port = _localPort;
  }
  socket_t socket() const override { return _sock; }

 private:
  ssize_t failRead() {
    _readBroken = true;
    return -1;
  }
  ssize_t failWrite() {
    _writeBroken = true;
    return -1;
  }

  bool readable(Clock::time_point until) const {
    pollfd one{_sock, POLLIN, 0};
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
    return left.count() > 0 && poll(&one, 1, static_cast<int>(left.count())) > 0;
  }

  // Waits until the socket is ready for `events`, `until` passes or the server stops.
  bool waitFor(short events, Clock::time_point until) const {
    while (_listening != INVALID_SOCKET) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
      if (left.count() <= 0) return false;
      pollfd one{_sock, events, 0};
      const int ready = poll(&one, 1, static_cast<int>(std::min(left, STOP_CHECK).count()));
      if (ready > 0) return (one.revents & (events | POLLHUP | POLLERR)) != 0;
      if (ready < 0 && errno != EINTR) return false;
    }
    return false;
  }

  socket_t _sock;
  const std::atomic<socket_t>& _listening;  // INVALID_SOCKET once the server stops
  const HttpLimits& _limits;
  std::string _remoteAddress;
  std::string _localAddress;
  int _remotePort = -1;
  int _localPort = -1;
  std::array<char, 4096> _buffer{};
  std::size_t _begin = 0;  // unread bytes of _buffer are [_begin, _end)
  std::size_t _end = 0;
  std::size_t _budget = 0;  // bytes the current request may still take
  Clock::time_point _readDeadline;
  std::optional<Clock::time_point> _writeDeadline;  // set by the reply's first write
  bool _readBroken = false;
  bool _writeBroken = false;
};

// Closes a connection so that a reply still travelling reaches the client:
// closing with unread bytes from it would reset the connection and could
// discard the reply. So the sending side closes first, and what the client
// still sends is read and dropped, for a bounded time.
void closeGently(socket_t sock) {
  shutdown(sock, SHUT_WR);
  const Clock::time_point until = Clock::now() + LINGER;
  std::array<char, 4096> sink{};
  std::size_t drained = 0;
  while (drained < LINGER_BYTES) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
    pollfd one{sock, POLLIN, 0};
    if (left.count() <= 0 || poll(&one, 1, static_cast<int>(left.count())) <= 0) break;
    const ssize_t received = recv(sock, sink.data(), sink.size(), MSG_DONTWAIT);
    if (received <= 0) break;
    drained += static_cast<std::size_t>(received);
  }
  close(sock);
}

}  // namespace

GuardedHttpServer::GuardedHttpServer(const HttpLimits& limits) : _limits(limits) {
  const std::size_t workers = _limits.workerThreads;
  new_task_queue = [workers] { return new httplib::ThreadPool(workers); };
  set_payload_max_length(_limits.maxBodyBytes);
  set_tcp_nodelay(true);
}

void GuardedHttpServer::closeAfterReply() { closeRequested = true; }

std::optional<GuardedHttpServer::OpenList::iterator> GuardedHttpServer::admit(socket_t sock,
                                                                              const std::string& address) {
  const std::lock_guard lock(_mutex);
  const auto own = _open.find(address);
  const std::size_t mine = own == _open.end() ? 0 : own->second;
  if (mine >= _limits.connectionsPerAddress) return std::nullopt;
  if (_counted >= _limits.maxConnections) {
    const auto heaviest = std::max_element(_open.begin(), _open.end(),
                                           [](const auto& a, const auto& b) { return a.second < b.second; });
    if (heaviest == _open.end() || heaviest->second <= mine + 1) return std::nullopt;
    // the heaviest address gives up its oldest connection; its thread sees the
    // socket shut at its next read or write and ends
    const auto victim = std::find_if(_connections.begin(), _connections.end(), [&](const Open& open) {
      return !open.shut && open.address == heaviest->first;
    });
    if (victim == _connections.end()) return std::nullopt;
    victim->shut = true;
    ::shutdown(victim->sock, SHUT_RDWR);
    --_counted;
    if (--heaviest->second == 0) _open.erase(heaviest);
  }
  ++_open[address];
  ++_counted;
  return _connections.insert(_connections.end(), Open{sock, address, false});
}

void GuardedHttpServer::release(OpenList::iterator connection) {
  const std::lock_guard lock(_mutex);
  if (!connection->shut) {
    --_counted;
    const auto it = _open.find(connection->address);
    if (it != _open.end() && --it->second == 0) _open.erase(it);
  }
  _connections.erase(connection);
}

bool GuardedHttpServer::process_and_close_socket(socket_t sock) {
  const Clock::time_point accepted = Clock::now();
  int yes = 1;
  setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof(yes));
  GuardedStream stream(sock, svr_sock_, _limits);
  const std::string address = stream.remoteAddress();
  const auto admitted = admit(sock, address);
  if (!admitted) {
    // no room for this address: nothing was said, so no goodbye
    close(sock);
    return false;
  }
  bool served = false;
  bool cutShort = false;  // a request may still have bytes on their way
  // the first request must come whole within the deadline from the accept;
  // later ones within theirs once they begin
  std::optional<Clock::time_point> deadline = accepted + _limits.requestDeadline;
  for (std::size_t left = _limits.keepAliveRequests; left > 0; --left) {
    if (!stream.awaitRequest(deadline.value_or(Clock::now() + _limits.idleTimeout))) break;
    stream.beginRequest(deadline.value_or(Clock::now() + _limits.requestDeadline));
    deadline.reset();
    closeRequested = false;
    bool closed = false;
    served = process_request(stream, left == 1, closed, nullptr);
    cutShort = !served || closeRequested || stream.broken();
    if (cutShort || closed) break;
  }
  release(*admitted);
  if (cutShort) {
    closeGently(sock);
  } else {
    close(sock);
  }
  return served;
}

}  // namespace tessilon::tools::webservice
