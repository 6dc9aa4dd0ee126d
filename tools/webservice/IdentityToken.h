#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tessilon::tools::webservice {

/// Who a backend player is, as the game backend vouches for it.
struct PlayerIdentity {
  std::string player;  // the backend player id
  std::string name;    // its nickname when the token was made ("" before it chose one)
  std::int64_t expiresMs = 0;
};

/// The proof that a caller owns a backend player: a token the game backend
/// makes for its logged-in player (cloud function "identityToken") and signs
/// with a secret it shares with this server.
///
///   token = hex(UTF-8 JSON {"p": player, "n": name, "e": expiry in Unix ms})
///           "." hex(HMAC-SHA256(secret, "tessilon-identity-v1." + first part))
///
/// Backend player ids are public, so without such a token a caller could name
/// any of them; with it, only the player's own session can.
class IdentityToken {
 public:
  /// Longest token taken; longer ones are refused unread.
  static constexpr std::size_t MAX_TOKEN_CHARS = 1024;
  /// Tokens that claim to live longer than this are refused as well.
  static constexpr std::int64_t MAX_LIFETIME_MS = 48LL * 60 * 60 * 1000;

  /// A token for `identity` (the backend's work; tests and tools use it too).
  [[nodiscard]] static std::string sign(std::string_view secret, const PlayerIdentity& identity);
  /// The identity a token proves at `nowMs`; nullopt when it is forged,
  /// damaged, expired or too long-lived, or the secret is empty.
  [[nodiscard]] static std::optional<PlayerIdentity> verify(std::string_view secret, std::string_view token,
                                                            std::int64_t nowMs);
};

}  // namespace tessilon::tools::webservice
