#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>

namespace tessilon::tools::webservice {

/// How many failed logins LoginThrottle lets through.
struct LoginLimits {
  std::size_t perAddress = 30;  // failures of one client address within the window
  std::size_t perAccount = 10;  // failures for one account address within the window
  std::int64_t windowMs = 10 * 60 * 1000;
  std::size_t maxKeys = 100000;  // addresses (and accounts) remembered
};

/// Counts failed logins per client address and per account address and says
/// when a key has failed too often: a key with `max` failures within the last
/// `windowMs` is refused until the oldest of them leaves the window. So a
/// guesser is slowed to a few tries per window, whether it tries many
/// passwords on one account or one password on many.
///
/// Memory stays bounded: each key keeps at most its limit of failure times,
/// and at most `maxKeys` keys are kept per kind (the stalest go first).
/// Not thread-safe: the service calls it under its lock.
class LoginThrottle {
 public:
  explicit LoginThrottle(const LoginLimits& limits = LoginLimits());

  /// Whether a login of `account` from `address` may be checked now.
  [[nodiscard]] bool allows(const std::string& address, const std::string& account, std::int64_t nowMs);
  void recordFailure(const std::string& address, const std::string& account, std::int64_t nowMs);
  /// A right password clears the account's failures (not the address's).
  void recordSuccess(const std::string& account);

 private:
  using Failures = std::unordered_map<std::string, std::deque<std::int64_t>>;

  bool blocked(Failures& failures, const std::string& key, std::size_t max, std::int64_t nowMs) const;
  void add(Failures& failures, const std::string& key, std::size_t max, std::int64_t nowMs) const;

  LoginLimits _limits;
  Failures _byAddress;
  Failures _byAccount;
};

}  // namespace tessilon::tools::webservice
