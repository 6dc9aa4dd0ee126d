#pragma once

#include <httplib.h>

#include <chrono>
#include <cstddef>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace tessilon::tools::webservice {

/// What one client may take of GuardedHttpServer.
struct HttpLimits {
  std::size_t maxBodyBytes = 1 << 20;                // a body as the handler gets it, however sent
  std::size_t maxHeaderBytes = 64 << 10;             // request line and headers
  std::chrono::milliseconds requestDeadline{10000};  // to read one whole request, and to write its reply
  std::chrono::milliseconds idleTimeout{5000};       // for the next request on a kept-alive connection
  std::size_t keepAliveRequests = 100;               // requests on one connection before it is closed
  std::size_t maxConnections = 96;                   // open connections of all clients together
  std::size_t workerThreads = 128;  // more than maxConnections: a newcomer always finds one to be admitted on
  std::size_t connectionsPerAddress = 16;  // open connections of one client address
};

/// httplib's server with every connection served by a loop of its own, so that
/// no client can hold the server up: each request must arrive whole within a
/// deadline (a byte now and then does not keep it alive) and within a byte
/// budget, each address may keep only a few connections open, and replies go
/// out at once (TCP_NODELAY).
///
/// All clients together keep at most maxConnections open. When they are all
/// taken, a newcomer from an address that holds fewer than the address holding
/// the most is admitted, and that address's oldest connection is shut; a
/// newcomer from one of the heaviest addresses is turned away. So many slow
/// clients from many addresses cannot crowd out one more client: each address
/// keeps about its fair share.
///
/// httplib runs each connection on one worker thread from accept to close; the
/// override of its connection hook replaces the library's loop and reads the
/// socket through a stream that enforces the limits, then lets the library
/// parse and route each request as usual.
class GuardedHttpServer : public httplib::Server {
 public:
  explicit GuardedHttpServer(const HttpLimits& limits);

  [[nodiscard]] const HttpLimits& limits() const { return _limits; }

  /// For a handler: close the connection once this reply is out, as after a
  /// request whose body was not read to its end.
  static void closeAfterReply();

 private:
  /// One admitted connection.
  struct Open {
    socket_t sock;
    std::string address;
    bool shut = false;  // shut to make room for another address
  };
  using OpenList = std::list<Open>;

  bool process_and_close_socket(socket_t sock) override;
  /// Counts a new connection of `address`, making room for it when it is due
  /// its share; nothing when it is turned away.
  std::optional<OpenList::iterator> admit(socket_t sock, const std::string& address);
  void release(OpenList::iterator connection);

  HttpLimits _limits;
  std::mutex _mutex;                         // guards the three below
  OpenList _connections;                     // admitted connections, the oldest first
  std::size_t _counted = 0;                  // of them, those not shut
  std::map<std::string, std::size_t> _open;  // counted connections by client address
};

}  // namespace tessilon::tools::webservice
