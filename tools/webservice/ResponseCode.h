#pragma once

namespace tessilon::tools::webservice {

/// The "responseCode" values of the JSON services. The client knows 0 as success
/// everywhere, 1 and 2 of the login and 4 of the password reset; the others are
/// failures to it, told apart here for whoever reads the server's replies.
struct ResponseCode {
  static constexpr int OK = 0;
  static constexpr int ACCOUNT_CREATED = 1;    // login: a new account for a new address
  static constexpr int WRONG_PASSWORD = 2;     // login
  static constexpr int MALFORMED_REQUEST = 3;  // undecipherable, not JSON, or a member missing or ill-typed
  static constexpr int TRY_LATER = 3;        // login: too many failed attempts; a failed login to the client
  static constexpr int UNKNOWN_ACCOUNT = 4;  // no account (or player) of that id or address
  static constexpr int SERVER_ERROR = 5;     // the server failed (its data file, say)
  static constexpr int TAKEN = 6;            // the device or backend player belongs to another account
  static constexpr int PROOF_REQUIRED = 7;   // a backend player named without a valid identity token
  static constexpr int QUOTA_EXCEEDED = 8;   // the sender's account has stored all it may
};

}  // namespace tessilon::tools::webservice
