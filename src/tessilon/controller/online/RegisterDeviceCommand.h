#pragma once

#include <optional>
#include <string>

#include "platform/mvc/Body.h"
#include "tessilon/controller/commands/BaseCommand.h"

namespace tessilon {

/// "ONLINE_REGISTER_DEVICE" (body: the push token, or none) and
/// "ONLINE_DEREGISTER_DEVICE": tells the maker's server which device, account and
/// backend player a push token belongs to, or that the device leaves. A token
/// marks push as enabled for good; without one, and without push, the message
/// polling starts (every 120 s). Fire-and-forget: the reply and any failure are
/// ignored.
class RegisterDeviceCommand : public BaseCommand {
 public:
  static constexpr const char* CONTENT_TYPE = "text/xml";

  RegisterDeviceCommand() : BaseCommand("RegisterDeviceCommand") {}

  void execute(platform::mvc::Notification& notification) override;

  /// "<ab cd ef>" -> "abcdef": the first "<", the first ">" and every space go;
  /// a token that does not begin with "<" is kept as it is.
  [[nodiscard]] static std::string cleanToken(const std::string& token);
  /// The request: action, os, version, account, player, device, locale, token, ispro.
  [[nodiscard]] static platform::mvc::Body requestBody(const std::string& action,
                                                       const std::optional<std::string>& token);
};

}  // namespace tessilon
