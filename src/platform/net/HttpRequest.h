#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace tessilon::platform::net {

/// Header lines in the order they are sent or arrived; a name may repeat.
using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

/// One HTTP request as the game describes it; plain data, copied into the client.
struct HttpRequest {
  /// Replies the game reads are small; anything this big is a broken or hostile host.
  static constexpr std::size_t DEFAULT_MAX_REPLY_BYTES = std::size_t{4} << 20;

  std::string method = "GET";  ///< an HTTP token: GET, POST, PUT, DELETE, ...
  std::string url{};           ///< http:// or https:// only
  HttpHeaders headers{};       ///< names and values must not hold CR, LF or NUL
  std::string body{};          ///< sent as is, binary-safe; empty sends no body
  long timeoutMs = 30000;      ///< for the whole transfer; 0 waits forever
  /// The most the reply may hold, headers and body together; a longer one fails
  /// with kind Other and is dropped as it arrives, never buffered whole.
  std::size_t maxReplyBytes = DEFAULT_MAX_REPLY_BYTES;
};

}  // namespace tessilon::platform::net
