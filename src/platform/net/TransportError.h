#pragma once

#include <string>

namespace tessilon::platform::net {

/// Why a request got no complete answer. An HTTP status of 404 or 500 is an
/// answer, not a transport error.
enum class TransportErrorKind {
  None,              ///< the server answered
  Timeout,           ///< the request's timeoutMs ran out
  ConnectionFailed,  ///< refused, unreachable or reset while connecting
  Dns,               ///< the host name did not resolve
  Other,             ///< anything else: a bad URL or scheme, a broken reply, an invalid request
  Cancelled,         ///< given up by the caller; HttpClient never delivers it (see cancel())
};

/// The kind's name, for logs.
[[nodiscard]] constexpr const char* toString(TransportErrorKind kind) {
  switch (kind) {
    case TransportErrorKind::None:
      return "none";
    case TransportErrorKind::Timeout:
      return "timeout";
    case TransportErrorKind::ConnectionFailed:
      return "connection failed";
    case TransportErrorKind::Dns:
      return "dns";
    case TransportErrorKind::Other:
      return "other";
    case TransportErrorKind::Cancelled:
      return "cancelled";
  }
  return "unknown";
}

struct TransportError {
  TransportErrorKind kind = TransportErrorKind::None;
  std::string message;  ///< for logs; empty when kind is None
};

}  // namespace tessilon::platform::net
