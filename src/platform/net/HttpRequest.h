#pragma once

#include <string>
#include <utility>
#include <vector>

namespace tessilon::platform::net {

/// Header lines in the order they are sent or arrived; a name may repeat.
using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

/// One HTTP request as the game describes it; plain data, copied into the client.
struct HttpRequest {
  std::string method = "GET";  ///< an HTTP token: GET, POST, PUT, DELETE, ...
  std::string url{};           ///< http:// or https:// only
  HttpHeaders headers{};       ///< names and values must not hold CR, LF or NUL
  std::string body{};          ///< sent as is, binary-safe; empty sends no body
  long timeoutMs = 30000;      ///< for the whole transfer; 0 waits forever
};

}  // namespace tessilon::platform::net
