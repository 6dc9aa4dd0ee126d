#pragma once

#include <memory>
#include <string>

#include "platform/amf3/Value.h"
#include "platform/mvc/Body.h"

namespace tessilon::platform::amf3 {
class Fields;
}

namespace tessilon {

/// The player's login identity, one instance kept in the user record under "account".
class AccountVO : public platform::mvc::Record {
 public:
  /// Stored data carries this alias, spelled without the t.
  static constexpr const char* ALIAS = "com.kestrowain.tessilon.model.vo.AccounVO";

  static constexpr const char* TYPE_INITIAL = "initial";
  static constexpr const char* TYPE_LOCAL = "local";
  static constexpr const char* TYPE_FACEBOOK = "facebook";
  static constexpr const char* TYPE_GAMECENTER = "gamecenter";
  static constexpr const char* TYPE_USER = "user";

  AccountVO() { clear(); }

  // state
  /// Type "initial", every text "", no picture.
  void clear();
  void setLocal() { type = TYPE_LOCAL; }
  void setFacebook() { type = TYPE_FACEBOOK; }
  void setGameCenter() { type = TYPE_GAMECENTER; }
  void setUser(std::string mail, std::string secret);

  // derived
  /// "initial", or "facebook" / "user" without an account id.
  [[nodiscard]] bool isInitial() const;
  [[nodiscard]] bool isLocal() const { return type == TYPE_LOCAL; }
  [[nodiscard]] bool isUser() const { return type == TYPE_USER; }
  [[nodiscard]] bool isFacebook() const { return type == TYPE_FACEBOOK; }
  [[nodiscard]] bool isGameCenter() const { return type == TYPE_GAMECENTER; }
  /// "user", "facebook" or "gamecenter"; the account id is not looked at.
  [[nodiscard]] bool isLoggedIn() const;

  /// The stored members. The password is not among them: it stays in memory, so
  /// no copy of it reaches the disk (a stored one from older data is dropped).
  void describe(platform::amf3::Fields& fields);

  std::string type;                               ///< one of the TYPE_ texts
  std::string email;                              ///< of a "user" account
  std::string password;                           ///< of a "user" account; memory only, never logged
  std::string accountID;                          ///< server-side id, "" when none
  std::string gender;                             ///< from the social-network profile
  std::string name;                               ///< display name
  platform::amf3::Value profilePicture{nullptr};  ///< {width, height, pixels} or null; kept as stored
};

using AccountPtr = std::shared_ptr<AccountVO>;

}  // namespace tessilon
