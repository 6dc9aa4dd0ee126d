#pragma once

#include <string>

namespace tessilon::platform::backend {

/// Why a backend call failed: a text for logs or a banner, and a numeric status.
struct BackendError {
  static constexpr int NO_ANSWER = 0;        ///< the server could not be reached or timed out
  static constexpr int UNREADABLE = 1;       ///< an answer that is not what the server sends
  static constexpr int BAD_REQUEST = 400;    ///< refused as malformed (a bad constraint text too)
  static constexpr int NOT_LOGGED_IN = 401;  ///< the call needs a logged-in player
  static constexpr int FORBIDDEN = 403;      ///< refused by the server's rules
  static constexpr int NOT_FOUND = 404;      ///< the record does not exist (or is not the caller's to write)
  static constexpr int CONFLICT = 409;       ///< a value that must be unique is another record's already

  std::string message;
  int status = NO_ANSWER;  ///< one of the above, or the HTTP status of the server's answer
  int code = 0;            ///< the server's own error code, 0 when it gave none
};

}  // namespace tessilon::platform::backend
