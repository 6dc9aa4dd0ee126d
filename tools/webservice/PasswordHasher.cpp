/*
 * Turns a password and a salt into a 32-byte key, both to make a new record and to check a later
 * attempt. hash() and verify() share derive(), so the same password, salt and iteration count give
 * the same bytes. verify() takes the salt and count from the stored record, so records made under
 * another count still verify.
 */
#include "webservice/PasswordHasher.h"

#include <nettle/memops.h>
#include <nettle/pbkdf2.h>

#include <stdexcept>

namespace tessilon::tools::webservice {

PasswordHasher::PasswordHasher(IRandomSource& random, int iterations)
    : _random(random), _iterations(iterations) {
  if (_iterations < 1) throw std::invalid_argument("PBKDF2 needs at least one iteration");
}

PasswordHash PasswordHasher::hash(const std::string& password) const {
  PasswordHash result;
  result.salt.resize(SALT_BYTES);
  _random.fill(result.salt);
  result.iterations = _iterations;
  result.hash = derive(password, result.salt, _iterations);
  return result;
}

bool PasswordHasher::verify(const std::string& password, const PasswordHash& stored) {
  // Rejects an incomplete record before the costly derivation; the size check also ensures that
  // the comparison below can read HASH_BYTES from both buffers.
  if (stored.iterations < 1 || stored.salt.empty() || stored.hash.size() != HASH_BYTES) return false;
  const std::vector<std::uint8_t> candidate = derive(password, stored.salt, stored.iterations);
  return nettle_memeql_sec(candidate.data(), stored.hash.data(), HASH_BYTES) != 0;
}

std::vector<std::uint8_t> PasswordHasher::derive(const std::string& password,
                                                 const std::vector<std::uint8_t>& salt, int iterations) {
  std::vector<std::uint8_t> out(HASH_BYTES);
  pbkdf2_hmac_sha256(password.size(), reinterpret_cast<const std::uint8_t*>(password.data()),
                     static_cast<unsigned>(iterations), salt.size(), salt.data(), out.size(), out.data());
  return out;
}

}  // namespace tessilon::tools::webservice
