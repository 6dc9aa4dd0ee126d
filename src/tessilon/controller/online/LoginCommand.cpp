/*
 * Logs a player in by e-mail, Facebook or Game Center and fills the one account held by the user
 * proxy. Each way ends in succeed, which saves and announces the account, or in fail, which
 * announces the failure and leaves the account alone. Where a failure must also wipe the account,
 * clearAccount is called first. The answers arrive through callbacks, so the helpers are free
 * functions that touch no member of the command.
 */
#include "tessilon/controller/online/LoginCommand.h"

#include <cmath>
#include <memory>

#include "tessilon/TessilonFacade.h"
#include "tessilon/model/UserProxy.h"
#include "tessilon/model/constants/Constants.h"
#include "tessilon/model/constants/ServiceConstants.h"
#include "tessilon/model/constants/notifications/Notifications.h"
#include "tessilon/model/messages/MessageEffects.h"
#include "tessilon/model/messages/MessagePushChannel.h"
#include "tessilon/util/Log.h"
#include "tessilon/util/Responder.h"
#include "tessilon/util/WebServiceEnvelope.h"
#include "tessilon/util/facebook/IFacebook.h"
#include "tessilon/util/gamecenter/IGameCenter.h"
#include "tessilon/util/getString.h"
#include "tessilon/util/tracker/ITracker.h"

namespace tessilon {

namespace {

using platform::mvc::Body;
using platform::mvc::BodyMap;

constexpr const char* LOG_PREFIX = "[COMMAND] LoginCommand - ";
constexpr const char* CONTENT_TYPE = "text/plain";

// Replies arrive after the pooled command may have run again, so the handlers
// below work from what they capture and send through the facade.
void send(const std::string& name, Body body = {}) {
  TessilonFacade::instance().sendNotification(name, std::move(body));
}
void sendPair(MessageEffects::Send message) { send(message.first, std::move(message.second)); }

// Does not change the account: a caller that wants it wiped calls clearAccount beforehand, so
// listeners to LOGIN_FAILURE already see the final state.
void fail(const char* textKey) {
  send(Notifications::LOGIN_FAILURE);
  sendPair(MessageEffects::error(getString(textKey), BaseCommand::DEFAULT_MESSAGE_DURATION));
}

// Clearing and saving belong together; without the save, the stored statistics would lag behind
// the account in memory.
void clearAccount() {
  auto user = TessilonFacade::userProxy();
  user->account()->clear();
  user->saveLocalStatistics();
}

// The account must be completely filled before this call, since accountID is read here for the
// push channel. LOGIN_SUCCESS goes last, so its listeners find the account saved and the channel
// switched.
void succeed(const std::string& name) {
  TessilonFacade::userProxy()->saveLocalStatistics();
  MessagePushChannel::instance().follow(TessilonFacade::userProxy()->account()->accountID);
  send(Notifications::LOGIN_SUCCESS, Body(name));
}

/// The reply's code when it is a whole number; none otherwise.
std::optional<int> codeOf(const Body& reply) {
  const Body code = reply["responseCode"];
  if (!code.isNumber()) return std::nullopt;
  const double value = code.asDouble();
  // The limit is tested before the cast because converting a double that does not fit into an int
  // is undefined. So 2.0 gives 2, while 2.5, NaN and 1e12 give none.
  if (!std::isfinite(value) || value != std::floor(value) || std::fabs(value) > 1e9) return std::nullopt;
  return static_cast<int>(value);
}

void onUserReply(const std::string& sentEmail, const std::string& sentPassword,
                 const WebServiceEnvelope::JsonReply& reply) {
  // The reply is only searched for a code once it has arrived and is a map. A transport error,
  // another kind of value and an unusable code thus all take the same branch below.
  const auto code = reply.status == WebServiceEnvelope::Status::REPLY && reply.value.isMap()
                        ? codeOf(reply.value)
                        : std::nullopt;
  if (!code) {
    Log::log(LOG_PREFIX, "login failed: {0}", {reply.error.empty() ? "reply without a code" : reply.error});
    clearAccount();
    fail("popup.login.error.loginfailure");
    return;
  }
  if (*code == LoginCommand::CODE_PASSWORD_NOT_CORRECT) {
    clearAccount();
    fail("popup.login.error.passwordnotcorrect");
    return;
  }
  if (*code != LoginCommand::CODE_EXISTING && *code != LoginCommand::CODE_CREATED) {
    // 3, 4 and codes this client does not know: the account stays as it was
    Log::log(LOG_PREFIX, "login refused with code {0}", {*code});
    fail("popup.login.error.loginfailure");
    return;
  }
  // Only codes 0 and 1 get this far, and both need an account id.
  const Body accountID = reply.value["accountID"];
  if (!accountID.isString() || accountID.asString().empty()) {
    // a success that names no account cannot be logged in with
    Log::log(LOG_PREFIX, "login reply without an account id");
    clearAccount();
    fail("popup.login.error.loginfailure");
    return;
  }
  const Body replyEmail = reply.value["email"];
  // The address in the reply wins over the typed one, which fills in when the reply's is missing,
  // empty or not a string. The display name is derived from the address chosen here.
  const std::string email =
      replyEmail.isString() && !replyEmail.asString().empty() ? replyEmail.asString() : sentEmail;
  if (*code == LoginCommand::CODE_CREATED) {
    sendPair(MessageEffects::info(getString("popup.login.success.created", {email}),
                                  BaseCommand::DEFAULT_MESSAGE_DURATION));
  }
  auto account = TessilonFacade::userProxy()->account();
  // the password stays the one the player typed: a reply has no say over it
  account->setUser(email, sentPassword);
  account->accountID = accountID.asString();
  account->name = LoginCommand::nameOf(email);
  succeed(account->name);
}

}  // namespace

// "ab@cd" gives "ab". Without an "@", find returns npos and substr keeps the whole text.
std::string LoginCommand::nameOf(const std::string& email) { return email.substr(0, email.find('@')); }

void LoginCommand::execute(platform::mvc::Notification& notification) {
  BaseCommand::execute(notification);
  const Body body = notification.body();
  const std::string type = body["type"].asString();
  // The event is logged before any login step runs, so it carries the type of the account held
  // until now, not the requested one.
  tracker().logEvent(
      "login", std::make_shared<BodyMap>(BodyMap{{"type", TessilonFacade::userProxy()->account()->type}}));
  if (type == AccountVO::TYPE_USER) {
    loginWithUser(body["email"].asString(), body["password"].asString());
  } else if (type == AccountVO::TYPE_FACEBOOK) {
    loginWithFacebook();
  } else if (type == AccountVO::TYPE_GAMECENTER) {
    loginWithGameCenter();
  }
}

void LoginCommand::loginWithUser(const std::string& email, const std::string& password) {
  // the device's uuid lets a device that logged in before past the server's throttle
  WebServiceEnvelope::postJson(
      ServiceConstants::LOGIN_SERVICE(), CONTENT_TYPE,
      BodyMap{{"email", email}, {"password", password}, {"uuid", TessilonFacade::userProxy()->uuid()}},
      [email, password](const WebServiceEnvelope::JsonReply& reply) { onUserReply(email, password, reply); });
}

// Takes two steps: the login itself, then the request for the profile that supplies the id and
// name. A failure in the first leaves the account as it was; a failure in the second clears it.
void LoginCommand::loginWithFacebook() {
  auto facebook = Constants::system().facebook;
  if (!facebook) {
    fail("popup.login.error.facebooklogin");
    return;
  }
  facebook->initFacebook(Constants::FACEBOOK_APP_ID());
  // Held weakly because the responder is handed to the connector itself: a strong pointer in it
  // could keep the connector alive for as long as it holds the responder.
  std::weak_ptr<IFacebook> connector = facebook;
  facebook->login({}, std::make_shared<Responder>(
                          [connector](const Body&) {
                            auto held = connector.lock();
                            if (!held) {
                              fail("popup.login.error.facebooklogin");
                              return;
                            }
                            auto onProfileFault = [] {
                              clearAccount();
                              fail("popup.login.error.facebookuserinfo");
                            };
                            held->getUserInfo(std::make_shared<Responder>(
                                [onProfileFault](const Body& profile) {
                                  // A profile can arrive as a success and still be unusable, so an
                                  // error entry or a missing id is treated like a fault.
                                  if (!profile.isMap() || !profile["error"].isNone() ||
                                      !profile["id"].isString() || profile["id"].asString().empty()) {
                                    onProfileFault();
                                    return;
                                  }
                                  auto account = TessilonFacade::userProxy()->account();
                                  account->setFacebook();
                                  // The prefix keeps ids of the two services apart: the same id
                                  // "7" becomes "fb_7" here and "gc_7" for Game Center.
                                  account->accountID = "fb_" + profile["id"].asString();
                                  account->name = profile["first_name"].asString();
                                  account->gender = profile["gender"].asString();
                                  succeed(account->name);
                                },
                                [onProfileFault](const Body&) { onProfileFault(); }));
                          },
                          [](const Body&) { fail("popup.login.error.facebooklogin"); }));
}

void LoginCommand::loginWithGameCenter() {
  auto center = gameCenter();
  if (!center) {
    fail("popup.login.error.gamecenter");
    return;
  }
  // Shared by both paths below: a player who is already authenticated and one who answers later.
  auto signedIn = [](IGameCenter& service) {
    const auto player = service.localPlayer();
    auto account = TessilonFacade::userProxy()->account();
    account->setGameCenter();
    account->accountID = "gc_" + player.id;
    account->name = player.alias;
    succeed(account->name);
  };
  if (center->authenticated()) {
    signedIn(*center);
    return;
  }
  // the first of the two answers removes both listeners
  struct Listening {
    std::uint64_t yes = 0;
    std::uint64_t no = 0;
  };
  // Shared rather than copied: stop is captured by both listeners before their ids are known, so a
  // copy would still hold zeros when the answer comes.
  auto listening = std::make_shared<Listening>();
  std::weak_ptr<IGameCenter> service = center;
  auto stop = [service, listening] {
    if (auto held = service.lock()) {
      held->removeEventListener(listening->yes);
      held->removeEventListener(listening->no);
    }
  };
  listening->yes = center->addEventListener(IGameCenter::PLAYER_AUTHENTICATED, [service, stop, signedIn] {
    stop();
    if (auto held = service.lock()) signedIn(*held);
  });
  listening->no = center->addEventListener(IGameCenter::PLAYER_NOT_AUTHENTICATED, [stop] {
    stop();
    fail("popup.login.error.gamecenter");
  });
  // Called only after both listeners are in place, so an answer given at once is not missed.
  center->authenticate();
}

}  // namespace tessilon
