#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

namespace tessilon::tools::webservice {

/// How LoginThrottle slows failed logins down.
struct LoginLimits {
  std::size_t freePerPair = 3;            // failures of one address on one account before delays begin
  std::size_t freePerAccount = 10;        // failures on one account, from devices that never logged into it
  std::size_t freePerAddress = 30;        // failures of one address, on any accounts
  std::int64_t firstDelayMs = 1000;       // the first delay; each further failure doubles it
  std::int64_t maxDelayMs = 60LL * 1000;  // no delay grows beyond this
  std::int64_t windowMs = 15LL * 60 * 1000;           // a key without failures this long starts afresh
  std::int64_t trustMs = 90LL * 24 * 60 * 60 * 1000;  // how long a device that logged in is known
  std::size_t maxKeys = 100000;                       // keys remembered of each kind
};

/// Slows guessing down without locking anyone out. Failed logins are counted
/// per client address and account together, per account and per address; past
/// a few free failures each further one doubles the time the key must wait
/// before its next login is checked, up to a bound. So a guesser gets a few
/// tries a minute, whether on one account or on many, and the owner waits at
/// most that bound, never the guesser's pleasure.
///
/// A device that logged into the account before (the same client address, or
/// the same device uuid when the login names one) is held only by its own
/// failures on the account: others' guesses on the account, and guesses on
/// other accounts from its address, do not slow it.
///
/// Memory stays bounded: at most `maxKeys` keys of each kind, the stalest
/// going first. Not thread-safe: the service calls it under its lock.
class LoginThrottle {
 public:
  explicit LoginThrottle(const LoginLimits& limits = LoginLimits());

  /// How long a login of `account` from `address` and `device` ("" when the
  /// login names none) must still wait before it is checked; 0 when it may be now.
  [[nodiscard]] std::int64_t waitMs(const std::string& address, const std::string& account,
                                    const std::string& device, std::int64_t nowMs);
  void recordFailure(const std::string& address, const std::string& account, std::int64_t nowMs);
  /// A right password clears the pair's failures and makes the address (and
  /// device) known to the account.
  void recordSuccess(const std::string& address, const std::string& account, const std::string& device,
                     std::int64_t nowMs);

 private:
  struct Failures {
    std::size_t count = 0;
    std::int64_t lastMs = 0;
  };
  using FailureMap = std::unordered_map<std::string, Failures>;
  using TrustMap = std::unordered_map<std::string, std::int64_t>;  // key -> last success

  [[nodiscard]] std::int64_t waitOf(FailureMap& map, const std::string& key, std::size_t free,
                                    std::int64_t nowMs) const;
  void add(FailureMap& map, const std::string& key, std::int64_t nowMs);
  [[nodiscard]] bool trusted(const std::string& key, std::int64_t nowMs);
  void trust(const std::string& key, std::int64_t nowMs);

  LoginLimits _limits;
  FailureMap _byPair;
  FailureMap _byAccount;
  FailureMap _byAddress;
  TrustMap _known;  // "account\naddress" and "account\ndevice" keys that logged in
};

}  // namespace tessilon::tools::webservice
