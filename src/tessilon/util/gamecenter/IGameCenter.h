#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace tessilon {

/// A platform leaderboard and sign-in service (`SystemVO::gameCenter`). Linux has
/// none, so every use of it is skipped there; tests hand in their own.
class IGameCenter {
 public:
  static constexpr const char* PLAYER_AUTHENTICATED = "playerAuthenticated";
  static constexpr const char* PLAYER_NOT_AUTHENTICATED = "playerNotAuthenticated";

  /// The signed-in platform player.
  struct Player {
    std::string id;
    std::string alias;
  };
  using Listener = std::function<void()>;

  virtual ~IGameCenter() = default;

  // sign-in
  [[nodiscard]] virtual bool authenticated() const = 0;
  [[nodiscard]] virtual Player localPlayer() const = 0;
  /// Starts the platform sign-in; answered later by one of the two events.
  virtual void authenticate() = 0;

  // events
  /// Calls `listener` on each event of `type`; the id removes it again.
  virtual std::uint64_t addEventListener(const std::string& type, Listener listener) = 0;
  virtual void removeEventListener(std::uint64_t id) = 0;

  // leaderboards
  /// Opens the leaderboard of the category, or of all when none is given.
  virtual void showLeaderboardView(const std::optional<std::string>& category = std::nullopt) = 0;
};

}  // namespace tessilon
