/*
 * Builds one JSON request about this device and posts it either to register or to deregister,
 * depending on the notification's name. The push setting is brought up to date first, and polling
 * is started where push is off. Deregistering posts at once, while registering waits until
 * `IdentityTokenUtil` hands over the proof that is added to the same request. Both posts ignore
 * their reply.
 */
#include "tessilon/controller/online/RegisterDeviceCommand.h"

#include <algorithm>

#include "platform/mvc/Notification.h"
#include "tessilon/TessilonFacade.h"
#include "tessilon/model/UserProxy.h"
#include "tessilon/model/constants/Constants.h"
#include "tessilon/model/constants/ServiceConstants.h"
#include "tessilon/model/constants/notifications/OnlineNotifications.h"
#include "tessilon/model/messages/MessagePolling.h"
#include "tessilon/model/online/GameBackend.h"
#include "tessilon/model/online/IdentityTokenUtil.h"
#include "tessilon/model/online/OnlineProxy.h"
#include "tessilon/model/vo/AccountVO.h"
#include "tessilon/util/TessilonLocale.h"
#include "tessilon/util/WebServiceEnvelope.h"

namespace tessilon {

using platform::mvc::Body;
using platform::mvc::BodyMap;

std::string RegisterDeviceCommand::cleanToken(const std::string& token) {
  // `rfind` with position 0 only tests whether the token begins with "<"; a token such as " <ab>",
  // with a space in front, comes back unchanged.
  if (token.rfind('<', 0) != 0) return token;
  std::string out = token.substr(1);
  // One ">" at most is erased, and a token that lacks it still loses its "<" and its spaces.
  if (auto close = out.find('>'); close != std::string::npos) out.erase(close, 1);
  out.erase(std::remove(out.begin(), out.end(), ' '), out.end());
  return out;
}

// A missing account or player is sent as an empty string, but a missing token as an empty Body, so
// the two cases stay distinct in the request.
Body RegisterDeviceCommand::requestBody(const std::string& action, const std::optional<std::string>& token) {
  auto account = TessilonFacade::userProxy()->account();
  auto player = TessilonFacade::onlineProxy()->player();
  BodyMap request{
      {"action", action},
      {"os", Constants::system().platform},
      {"version", Constants::system().version},
      {"account", account ? account->accountID : std::string()},
      {"player", player ? player->id : std::string()},
      {"device", GameBackend::backend().installationId()},
      {"locale", TessilonLocale::locale()},
      {"token", token ? Body(*token) : Body()},
      {"ispro", Constants::system().isPro ? 1 : 0},
  };
  return Body(std::move(request));
}

void RegisterDeviceCommand::execute(platform::mvc::Notification& notification) {
  BaseCommand::execute(notification);
  // Any name other than REGISTER_DEVICE counts as deregistering.
  const bool registering = notification.name() == OnlineNotifications::REGISTER_DEVICE;
  std::optional<std::string> token;
  // A register notification whose body is not a string leaves `token` unset and is still posted.
  if (registering && notification.body().isString()) token = cleanToken(notification.body().asString());
  auto user = TessilonFacade::userProxy();
  // Deregistering never has a token, so it also reaches the polling branch when push is not
  // enabled.
  if (token) {
    user->setIsPushEnabled(true);
    (void)user->saveLocalStatistics();
  } else if (!user->isPushEnabled()) {
    auto& polling = MessagePolling::instance();
    // The interval is set before polling is activated, so polling starts out with the foreground
    // pace.
    polling.setInterval(MessagePolling::FOREGROUND_INTERVAL);
    polling.activate();
  }
  Body request = requestBody(registering ? "register" : "deregister", token);
  if (!registering) {
    WebServiceEnvelope::postJson(ServiceConstants::REGISTER_DEVICE_SERVICE(), CONTENT_TYPE, request,
                                 [](const WebServiceEnvelope::JsonReply&) {});
    return;
  }
  // the service binds the backend player to the account only with the proof of owning it
  IdentityTokenUtil::withToken([request](const std::string& proof) {
    (*request.map())["playerToken"] = proof;
    WebServiceEnvelope::postJson(ServiceConstants::REGISTER_DEVICE_SERVICE(), CONTENT_TYPE, request,
                                 [](const WebServiceEnvelope::JsonReply&) {});
  });
}

}  // namespace tessilon
