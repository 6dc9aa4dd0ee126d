#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/net/HttpRequest.h"
#include "platform/net/TransportError.h"

namespace tessilon::platform::net {

/// What came back for one request. Check error first: after a transport error,
/// status and body hold whatever arrived before it (often 0 and empty).
struct HttpResult {
  long status = 0;       ///< HTTP status code; 0 when no response line arrived
  std::string body;      ///< the response body, binary-safe
  HttpHeaders headers;   ///< response headers of the final response, in arrival order
  TransportError error;  ///< kind None when the server answered

  /// True when the server answered with a 2xx status.
  [[nodiscard]] bool ok() const;
  /// The first header of that name, compared without regard to case.
  [[nodiscard]] std::optional<std::string> header(std::string_view name) const;
};

}  // namespace tessilon::platform::net
