#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/mvc/Body.h"
#include "tessilon/interfaces/IResponder.h"

namespace tessilon {

/// The social-network connector of the configuration (`SystemVO::facebook`).
/// Each call with a responder answers it once, later, on the application thread.
class IFacebook {
 public:
  using ResponderPtr = std::shared_ptr<IResponder>;
  using Texts = std::vector<std::string>;

  virtual ~IFacebook() = default;

  /// Whether the connector works on this device.
  [[nodiscard]] virtual bool isSupported() const = 0;
  virtual void initFacebook(const std::string& applicationId) = 0;
  [[nodiscard]] virtual std::string getAccessToken() const = 0;
  [[nodiscard]] virtual double getExpirationTimestamp() const = 0;
  [[nodiscard]] virtual bool isLoggedIn() const = 0;
  [[nodiscard]] virtual bool isLoggedOut() const = 0;
  /// `result` when logged in, `fault` otherwise.
  virtual void login(const Texts& permissions, ResponderPtr responder) = 0;
  /// Ends the login; the responder may be none.
  virtual void logout(ResponderPtr responder = nullptr) = 0;
  virtual void askForMorePermissions(const Texts& permissions) = 0;
  /// `result` with the profile (members "id", "first_name", "gender"; "error" marks a failure) or `fault`.
  virtual void getUserInfo(ResponderPtr responder, const Texts& customFields = {}) = 0;
  virtual void getFriends(ResponderPtr responder, const Texts& customFields = {}) = 0;
  virtual void postOpenGraphAction(const std::string& nameSpace, const std::string& action,
                                   const platform::mvc::Body& params) = 0;
  /// `result` with {data: {url, width, height, is_silhouette}}.
  virtual void requestProfilePicture(ResponderPtr responder = nullptr) = 0;
  virtual void postWithGraphApi(const platform::mvc::Body& params, const std::string& facebookID = "") = 0;
  virtual void inviteFriends(const std::string& message, const Texts& friends = {},
                             ResponderPtr responder = nullptr, const platform::mvc::Body& data = {}) = 0;
  virtual void post(const std::string& message, const std::string& name, const std::string& picture,
                    const std::string& link, const std::string& caption, const std::string& description,
                    const std::string& friendFacebookID = "", ResponderPtr responder = nullptr) = 0;
};

}  // namespace tessilon
