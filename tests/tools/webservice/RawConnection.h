#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace tessilon::tools::webservice::test {

/// A TCP connection to the stand-in that a test drives byte by byte, as a
/// hostile client would. It may come from any address of the loopback network
/// (127.0.0.2, ...), so a test can play several clients.
class RawConnection {
 public:
  RawConnection(int port, const std::string& source = "127.0.0.1");
  ~RawConnection();
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;

  [[nodiscard]] bool connected() const { return _fd >= 0; }
  /// Sends all of `bytes`; false once the server closed or reset the connection.
  bool send(std::string_view bytes);
  /// What arrives until the server closes, or `patience` passes.
  std::string readUntilClosed(std::chrono::milliseconds patience);
  /// Whether the server closes the connection within `patience`.
  bool closedWithin(std::chrono::milliseconds patience);

  // requests and replies
  /// A POST of `body` to `path` that asks the server to close after it.
  [[nodiscard]] static std::string post(const std::string& path, const std::string& body);
  /// The status of a reply's status line, 0 when there is none.
  [[nodiscard]] static int statusOf(const std::string& reply);
  /// What follows the reply's headers.
  [[nodiscard]] static std::string bodyOf(const std::string& reply);

 private:
  int _fd = -1;
  bool _closed = false;  // the server's side is closed
};

}  // namespace tessilon::tools::webservice::test
