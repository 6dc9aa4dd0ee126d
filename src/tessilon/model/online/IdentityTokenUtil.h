#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/runtime/ServiceSlot.h"

namespace tessilon {

/// The proof, for the maker's web services, that this game owns its backend
/// player: a token the game backend signs for its logged-in player
/// (IBackend::identityToken). Fetched when a request needs it and kept while
/// it is fresh and names the same player and nickname, so a chat costs no
/// extra round trip. One thread, like the rest of the game.
class IdentityTokenUtil {
 public:
  /// A kept token is fetched again after this long (the server's live a day).
  static constexpr std::int64_t REFRESH_AFTER_MS = 6LL * 60 * 60 * 1000;

  using Then = std::function<void(const std::string& token)>;

  /// Calls `then` with the current backend player's token, or with "" when
  /// there is none (a guest, a server that makes none, a failure): the web
  /// service then refuses what needs the proof, as it should.
  static void withToken(Then then);
  /// Forgets the kept token (a new backend, a logout, tests).
  static void forget();
  /// The kept token of one game lifetime (none yet), until the scope goes.
  [[nodiscard]] static platform::runtime::ServiceScope make();
};

}  // namespace tessilon
