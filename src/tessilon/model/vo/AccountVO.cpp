/*
 * Resets and fills the login identity, and derives from type and accountID how far a login has
 * come.
 */
#include "tessilon/model/vo/AccountVO.h"

#include "platform/amf3/Fields.h"

namespace tessilon {

void AccountVO::clear() {
  type = TYPE_INITIAL;
  email.clear();
  password.clear();
  accountID.clear();
  gender.clear();
  name.clear();
  profilePicture = nullptr;
}

// Leaves accountID alone, so after clear() the account is both isInitial() and isLoggedIn() until
// an id is set.
void AccountVO::setUser(std::string mail, std::string secret) {
  type = TYPE_USER;
  email = std::move(mail);
  password = std::move(secret);
}

bool AccountVO::isInitial() const {
  if (type == TYPE_INITIAL) return true;
  // Local and gamecenter accounts are never initial, even with no id.
  return (type == TYPE_FACEBOOK || type == TYPE_USER) && accountID.empty();
}

bool AccountVO::isLoggedIn() const {
  return type == TYPE_USER || type == TYPE_FACEBOOK || type == TYPE_GAMECENTER;
}

void AccountVO::describe(platform::amf3::Fields& f) {
  f("type", type)("email", email)("accountID", accountID)("gender", gender)("name", name)("profilePicture",
                                                                                          profilePicture);
}

}  // namespace tessilon
