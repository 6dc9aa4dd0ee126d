#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/Entity.h"

namespace tessilon {

/// The game backend's record of one player, written only by that player's client.
/// Stored under PlayerEntity::KIND, every field under its own name.
class OnlinePlayerVO : public platform::backend::PlayerEntity {
 public:
  static constexpr const char* SOURCE_USER = "id";
  static constexpr const char* SOURCE_FACEBOOK = "fb";
  static constexpr const char* SOURCE_GAMECENTER = "gc";
  static constexpr const char* SOURCE_GOOGLE_PLAY = "gp";
  static constexpr std::int32_t DEFAULT_RANKING = 1450;

  /// `realName` and, in lower case, `searchName`; none clears both.
  void setRealName(const std::optional<std::string>& value);
  /// The login address, in lower case, as `searchName` only: the server finds the
  /// player by it and shows it to nobody else.
  void setAddress(const std::string& address);
  // stored form
  void writeFields(platform::backend::Json& out) const override;
  void readFields(const platform::backend::Json& in) override;

  std::string name;        ///< nickname, lower case and unique; "" until chosen
  std::string realName;    ///< e-mail address, profile name or alias
  std::string searchName;  ///< realName in lower case
  std::string source = SOURCE_USER;
  std::int32_t ranking = DEFAULT_RANKING;
  std::int32_t gamesPlayed = 0;
  std::int32_t gamesWon = 0;
  std::vector<std::string> friends;          ///< backend ids, in the order added
  std::vector<std::string> appliedTimeOuts;  ///< match ids whose time-out win is booked
};

using OnlinePlayerPtr = std::shared_ptr<OnlinePlayerVO>;

}  // namespace tessilon
