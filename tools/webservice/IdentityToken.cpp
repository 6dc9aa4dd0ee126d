/*
 * Turns a player identity into a signed text token and back, keeping no state between calls. The
 * signature covers the hex text of the claim, not the JSON behind it, so verify can check the body
 * exactly as it arrived and decode it only once the MAC matches. Both directions share mac, so any
 * change there or to CONTEXT makes tokens signed earlier fail.
 */
#include "webservice/IdentityToken.h"

#include <nettle/hmac.h>
#include <nettle/memops.h>

#include <array>
#include <nlohmann/json.hpp>

namespace tessilon::tools::webservice {

namespace {

// Hashed ahead of the body, so a MAC made with the same secret over the bare body does not pass as
// a token signature.
constexpr std::string_view CONTEXT = "tessilon-identity-v1.";

std::string hex(const std::uint8_t* bytes, std::size_t length) {
  static constexpr char DIGITS[] = "0123456789abcdef";
  std::string out;
  out.reserve(length * 2);
  for (std::size_t i = 0; i < length; ++i) {
    out += DIGITS[bytes[i] >> 4];
    out += DIGITS[bytes[i] & 0xF];
  }
  return out;
}

// Takes lowercase digits only, as hex writes them: "4a" gives 4 * 16 + 10 = 74, while "4A" gives
// nullopt. Empty text decodes to an empty string, not to nullopt.
std::optional<std::string> unhex(std::string_view text) {
  if (text.size() % 2 != 0) return std::nullopt;
  const auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  std::string out;
  out.reserve(text.size() / 2);
  for (std::size_t i = 0; i < text.size(); i += 2) {
    const int high = digit(text[i]);
    const int low = digit(text[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    out += static_cast<char>(high * 16 + low);
  }
  return out;
}

std::array<std::uint8_t, SHA256_DIGEST_SIZE> mac(std::string_view secret, std::string_view body) {
  hmac_sha256_ctx context;
  hmac_sha256_set_key(&context, secret.size(), reinterpret_cast<const std::uint8_t*>(secret.data()));
  hmac_sha256_update(&context, CONTEXT.size(), reinterpret_cast<const std::uint8_t*>(CONTEXT.data()));
  hmac_sha256_update(&context, body.size(), reinterpret_cast<const std::uint8_t*>(body.data()));
  std::array<std::uint8_t, SHA256_DIGEST_SIZE> digest{};
  hmac_sha256_digest(&context, digest.size(), digest.data());
  return digest;
}

}  // namespace

std::string IdentityToken::sign(std::string_view secret, const PlayerIdentity& identity) {
  // dump throws when the player or name is not valid UTF-8.
  const std::string claim =
      nlohmann::json({{"p", identity.player}, {"n", identity.name}, {"e", identity.expiresMs}}).dump();
  const std::string body = hex(reinterpret_cast<const std::uint8_t*>(claim.data()), claim.size());
  const auto digest = mac(secret, body);
  return body + "." + hex(digest.data(), digest.size());
}

std::optional<PlayerIdentity> IdentityToken::verify(std::string_view secret, std::string_view token,
                                                    std::int64_t nowMs) {
  if (secret.empty() || token.size() > MAX_TOKEN_CHARS) return std::nullopt;
  const auto dot = token.find('.');
  if (dot == std::string_view::npos) return std::nullopt;
  const std::string_view body = token.substr(0, dot);
  // A second dot lands in this part and fails as a non-hex character. The size check must precede
  // the comparison, which reads a full digest from both buffers.
  const auto given = unhex(token.substr(dot + 1));
  if (!given || given->size() != SHA256_DIGEST_SIZE) return std::nullopt;
  const auto expected = mac(secret, body);
  // Takes the same time wherever the digests differ, so the duration does not reveal how many
  // leading bytes matched.
  if (nettle_memeql_sec(expected.data(), given->data(), expected.size()) == 0) return std::nullopt;

  // signed by the backend, so well-formed unless the secret leaked; checked anyway
  const auto claimText = unhex(body);
  if (!claimText) return std::nullopt;
  // With exceptions turned off, a parse error yields a discarded value, which is_object rejects.
  const auto claim = nlohmann::json::parse(*claimText, nullptr, false);
  if (!claim.is_object()) return std::nullopt;
  const auto player = claim.find("p");
  const auto name = claim.find("n");
  const auto expires = claim.find("e");
  if (player == claim.end() || !player->is_string() || player->get<std::string>().empty())
    return std::nullopt;
  if (name == claim.end() || !name->is_string()) return std::nullopt;
  if (expires == claim.end() || !expires->is_number_integer()) return std::nullopt;
  PlayerIdentity identity{player->get<std::string>(), name->get<std::string>(), expires->get<std::int64_t>()};
  // An expiry equal to nowMs already counts as expired. At nowMs 1000 the latest expiry accepted
  // is 172801000, 48 hours on.
  if (identity.expiresMs <= nowMs || identity.expiresMs - nowMs > MAX_LIFETIME_MS) return std::nullopt;
  return identity;
}

}  // namespace tessilon::tools::webservice
