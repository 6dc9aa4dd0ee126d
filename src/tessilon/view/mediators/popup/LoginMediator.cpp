/*
 * Runs the login screen: checks what was typed, sends the request that fits the chosen way in and
 * reacts to the answer. Requests leave as notifications under a busy message, which the matching
 * success or failure handler takes down. Logging in by mail and asking for a new password share
 * checkedEmail, which reports its own errors. A caller remembered in beforeShow decides whether a
 * successful login continues elsewhere or closes the screen.
 */
#include "tessilon/view/mediators/popup/LoginMediator.h"

#include <any>
#include <vector>

#include "tessilon/model/BitmapProxy.h"
#include "tessilon/model/UserProxy.h"
#include "tessilon/model/constants/Constants.h"
#include "tessilon/model/constants/notifications/ActionNotifications.h"
#include "tessilon/model/constants/notifications/EffectNotifications.h"
#include "tessilon/model/constants/notifications/Notifications.h"
#include "tessilon/model/vo/AccountVO.h"
#include "tessilon/model/vo/PromptDialogVO.h"
#include "tessilon/model/vo/SystemVO.h"
#include "tessilon/util/facebook/IFacebook.h"
#include "tessilon/util/getString.h"
#include "tessilon/view/events/TessilonEvent.h"

namespace tessilon {

using platform::mvc::Body;
using platform::mvc::BodyMap;

namespace {

// Changes A to Z only and leaves other bytes alone, whatever the locale. isLetter accepts lower
// case alone, so an address has to pass through here before isEmailAddress.
std::string lowerCase(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

/// Splits at every dot; empty runs stay in (they make the text invalid).
std::vector<std::string> runs(const std::string& text) {
  // Starts with one empty run, so the result is never empty: a text without dots gives one run,
  // and "a..b" gives "a", "" and "b".
  std::vector<std::string> out(1);
  for (char c : text) {
    if (c == '.') {
      out.emplace_back();
    } else {
      out.back() += c;
    }
  }
  return out;
}

bool isLetter(char c) { return c >= 'a' && c <= 'z'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Holds when every run has at least one character and all of its characters are allowed. The empty
// run from a leading, trailing or doubled dot therefore fails the whole text.
template <class Allowed>
bool allRunsOf(const std::vector<std::string>& parts, Allowed allowed) {
  for (const auto& run : parts) {
    if (run.empty()) return false;
    for (char c : run) {
      if (!allowed(c)) return false;
    }
  }
  return true;
}

}  // namespace

// A deliberately narrow check, not the full mail syntax, and it expects lower case: capitals are
// refused. The parts before and after the @ are split at dots and tested run by run.
bool LoginMediator::isEmailAddress(const std::string& text) {
  const auto at = text.find('@');
  // Exactly one @ is required: none fails the first test, a second one the other.
  if (at == std::string::npos || text.find('@', at + 1) != std::string::npos) return false;
  const auto local = runs(text.substr(0, at));
  const auto domain = runs(text.substr(at + 1));
  if (!allRunsOf(local, [](char c) { return isLetter(c) || isDigit(c) || c == '_' || c == '-'; }))
    return false;
  // The domain needs at least one dot.
  if (domain.size() < 2) return false;
  if (!allRunsOf(domain, [](char c) { return isLetter(c) || isDigit(c) || c == '-'; })) return false;
  const auto& last = domain.back();
  // The last run must be two to four letters: "x.abcd" passes here, "x.abcde" does not, and "x.a1"
  // fails in the loop below.
  if (last.size() < 2 || last.size() > 4) return false;
  for (char c : last) {
    if (!isLetter(c)) return false;
  }
  return true;
}

LoginMediator::LoginMediator(std::shared_ptr<ILoginPopUpContent> content)
    : PopUpContentMediator(NAME, content), _loginContent(std::move(content)) {
  _selectListener =
      _loginContent->addEventListener(TessilonEvent::POPUP_SELECT, [this](platform::display::Event& event) {
        event.stopPropagation();
        const auto* body = std::any_cast<Body>(&event.data());
        selected(body ? body->asString() : std::string());
      });
}

LoginMediator::~LoginMediator() { _loginContent->removeEventListener(_selectListener); }

void LoginMediator::initializeNotifications() {
  addNotificationHandler(
      Notifications::LOGIN_SUCCESS, [this](const Body& name) { loginSucceeded(name.asString()); }, true);
  addNotificationHandler(Notifications::LOGIN_FAILURE, [this] {
    hideBusyMessage(true);
    // what was typed stays for another try
    _loginContent->showInput();
  });
  addNotificationHandler(Notifications::REQUEST_PASSWORD_SUCCESS, [this] { hideBusyMessage(false); });
  addNotificationHandler(Notifications::REQUEST_PASSWORD_FAILURE, [this] { hideBusyMessage(false); });
}

void LoginMediator::beforeShow(const Body& data) {
  const Body& caller = data["caller"];
  // A caller is the name of a notification to send after login. A missing, empty or non-string
  // value becomes nullopt, which also clears the caller of an earlier showing.
  _caller = caller.isString() && !caller.asString().empty() ? std::optional(caller.asString()) : std::nullopt;
  const auto& facebook = Constants::system().facebook;
  _loginContent->setFacebookAvailable(facebook && facebook->isSupported());
  _loginContent->setGameCenterAvailable(Constants::system().gameCenter != nullptr);
}

// An account still in its initial state when the screen goes away is cleared and the statistics
// are saved. In any other state nothing is touched.
void LoginMediator::beforeHide() {
  const auto account = userProxy->account();
  if (account && account->isInitial()) {
    account->clear();
    (void)userProxy->saveLocalStatistics();
  }
}

void LoginMediator::selected(const std::string& choice) {
  if (choice == ILoginPopUpContent::SELECT_USER) {
    loginWithUser();
  } else if (choice == ILoginPopUpContent::SELECT_FACEBOOK) {
    const auto& facebook = Constants::system().facebook;
    // Support is tested again at the moment of the choice. The return matters: without it the
    // prompt about missing support would follow the login request.
    if (facebook && facebook->isSupported()) {
      showBusyMessage(getString("popup.login.busy.facebook"));
      sendNotification(ActionNotifications::LOGIN, BodyMap{{"type", AccountVO::TYPE_FACEBOOK}});
      return;
    }
    auto prompt = std::make_shared<PromptDialogVO>();
    prompt->message = getString("prompt.nofacebook.message");
    prompt->icon = bitmapProxy->errorIcon();
    prompt->acceptButtonLabel = getString("prompt.nofacebook.ok");
    // The prompt has nothing to decide, so accept and cancel share one handler that closes it.
    auto hide = [this](PromptDialogVO&) { sendNotification(EffectNotifications::HIDE_PROMPT_DIALOG); };
    prompt->acceptButtonHandler = hide;
    prompt->cancelButtonHandler = hide;
    sendNotification(EffectNotifications::SHOW_PROMPT_DIALOG, prompt);
  } else if (choice == ILoginPopUpContent::SELECT_GAMECENTER) {
    showBusyMessage(getString("popup.login.busy.gamecenter"));
    sendNotification(ActionNotifications::LOGIN, BodyMap{{"type", AccountVO::TYPE_GAMECENTER}});
  } else if (choice == ILoginPopUpContent::SELECT_LOCAL) {
    // The account is made local and saved before the screen hides, because beforeHide looks at the
    // account's state.
    userProxy->account()->setLocal();
    (void)userProxy->saveLocalStatistics();
    hidePopUp();
  } else if (choice == ILoginPopUpContent::SELECT_FORGOT_PASSWORD) {
    askForNewPassword();
  }
}

// Returns the typed address in lower case, or nullopt after showing the reason. Callers can
// therefore just return on nullopt without a message of their own.
std::optional<std::string> LoginMediator::checkedEmail() {
  const std::string email = lowerCase(_loginContent->email());
  if (email.empty()) {
    showErrorMessageEffect(getString("popup.login.error.noemail"));
    return std::nullopt;
  }
  if (!isEmailAddress(email)) {
    showErrorMessageEffect(getString("popup.login.error.invalidemail", {email}));
    return std::nullopt;
  }
  return email;
}

void LoginMediator::loginWithUser() {
  const auto email = checkedEmail();
  if (!email) return;
  // blanks count: the password is taken as typed
  const std::string password = _loginContent->password();
  if (password.empty()) {
    showErrorMessageEffect(getString("popup.login.error.nopassword"));
    return;
  }
  // The fields are hidden only after both checks have passed, so a rejected entry can be corrected
  // in place.
  _loginContent->hideInput();
  // Shown before the request is sent, so an answer that comes during the send can take the message
  // down again.
  showBusyMessage(getString("popup.login.busy.user", {*email}));
  sendNotification(ActionNotifications::LOGIN,
                   BodyMap{{"type", AccountVO::TYPE_USER}, {"email", *email}, {"password", password}});
}

void LoginMediator::askForNewPassword() {
  auto prompt = std::make_shared<PromptDialogVO>();
  prompt->message = FORGOT_PASSWORD_MESSAGE;
  prompt->icon = bitmapProxy->infoIcon();
  prompt->acceptButtonLabel = FORGOT_PASSWORD_ACCEPT;
  prompt->acceptButtonHandler = [this](PromptDialogVO&) {
    sendNotification(EffectNotifications::HIDE_PROMPT_DIALOG);
    // The address is read when the prompt is accepted, not when it opens. If it is missing or
    // malformed, checkedEmail shows the error and no request is sent.
    const auto email = checkedEmail();
    if (!email) return;
    showBusyMessage(REQUESTING_PASSWORD);
    sendNotification(ActionNotifications::REQUEST_NEW_PASSWORD, BodyMap{{"email", *email}});
  };
  prompt->cancelButtonHandler = [this](PromptDialogVO&) {
    sendNotification(EffectNotifications::HIDE_PROMPT_DIALOG);
  };
  sendNotification(EffectNotifications::SHOW_PROMPT_DIALOG, prompt);
}

void LoginMediator::loginSucceeded(const std::string& name) {
  hideBusyMessage(false);
  showInfoMessageEffect(getString("popup.login.success.all", {name}), SUCCESS_MESSAGE_SECONDS);
  // With a caller its notification is sent, without a body, and this method leaves closing the
  // screen to others. Without one the login was an end in itself and the pop-up closes.
  if (_caller) {
    sendNotification(*_caller);
  } else {
    hidePopUp();
  }
}

}  // namespace tessilon
