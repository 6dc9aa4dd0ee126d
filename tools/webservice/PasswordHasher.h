#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "webservice/IRandomSource.h"

namespace tessilon::tools::webservice {

/// A stored password: PBKDF2-HMAC-SHA256 of the password under a random salt.
/// The iteration count is kept with it so the default can change later.
struct PasswordHash {
  std::vector<std::uint8_t> salt;
  std::vector<std::uint8_t> hash;
  int iterations = 0;
};

/// Makes and checks salted password hashes; the password itself is never kept.
class PasswordHasher {
 public:
  static constexpr int DEFAULT_ITERATIONS = 100000;
  static constexpr std::size_t SALT_BYTES = 16;
  static constexpr std::size_t HASH_BYTES = 32;

  PasswordHasher(IRandomSource& random, int iterations = DEFAULT_ITERATIONS);

  /// A new hash of `password` under a fresh salt.
  [[nodiscard]] PasswordHash hash(const std::string& password) const;
  /// Whether `password` gives `stored` again; compares in constant time.
  [[nodiscard]] static bool verify(const std::string& password, const PasswordHash& stored);

 private:
  static std::vector<std::uint8_t> derive(const std::string& password, const std::vector<std::uint8_t>& salt,
                                          int iterations);

  IRandomSource& _random;  // not owned
  int _iterations;         // for new hashes
};

}  // namespace tessilon::tools::webservice
