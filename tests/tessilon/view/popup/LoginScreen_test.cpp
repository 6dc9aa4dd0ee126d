/*
 * Checks the login screen from the address rule up to the answers of the service. A test shows the
 * screen by notification, taps its buttons and reads what the mediator sent from loginTrace. A
 * login or a request for a new password goes to a fake HTTP client, and reply() plays the
 * service's answer. The client, the settings and the game centre are shared by the whole process,
 * so the fixture sets them up and puts them back around each test. The screen itself lives on
 * between showings, which is why several tests close it and show it again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/net/FakeHttpClient.h"
#include "platform/runtime/Settings.h"
#include "platform/ui/FocusManager.h"
#include "tessilon/model/UserProxy.h"
#include "tessilon/model/constants/Constants.h"
#include "tessilon/model/vo/AccountVO.h"
#include "tessilon/model/vo/PromptDialogVO.h"
#include "tessilon/model/vo/SystemVO.h"
#include "tessilon/util/CryptUtil.h"
#include "tessilon/util/WebServiceEnvelope.h"
#include "tessilon/util/gamecenter/IGameCenter.h"
#include "tessilon/view/components/popup/LoginPopUpContent.h"
#include "tessilon/view/mediators/popup/LoginMediator.h"
#include "tessilon/view/popup/PopUpFixture.h"

namespace tessilon::test {
namespace {

using platform::mvc::Body;
using platform::mvc::BodyMap;
using Button = LoginPopUpContent::Button;

// ---- the address form ----

struct AddressCase {
  const char* text;
  bool valid;
};

// The valid rows end in runs of two, three and four letters (de, com, info); the rows with one
// letter and with six mark the two ends of that range.
const AddressCase ADDRESSES[] = {
    {"kim@example.com", true},
    {"kim_lee-2@mail.example.de", true},
    {"k.i.m@a-b.c.info", true},
    {"kim@example", false},          // no dot in the domain
    {"kim@com", false},              // ... so a one-label domain, even of a fitting last run
    {"kim@example.c", false},        // last run of one letter
    {"kim@example.museum", false},   // five or more
    {"kim@example.c0m", false},      // a digit in the last run
    {"kim@example.co-", false},      // a hyphen in the last run
    {"kim+tag@example.com", false},  // outside the runs
    {".kim@example.com", false},     // a local part starting with a dot
    {"kim.@example.com", false},     // ... or ending with one
    {"ki..m@example.com", false},    // two dots in a row
    {"kim@example..com", false},
    {"kim@@example.com", false},
    {"kim@ex@ample.com", false},
    {"@example.com", false},
    {"kim@.com", false},
    {" kim@example.com", false},  // blanks are not trimmed
    {"Kim@example.com", false},   // the check sees lower case only
    {"kim@exämple.com", false},
};

// The check is called directly here, so capitals fail. In the form the same address passes,
// because the mediator lowers it before the check.
TEST(LoginAddressTest, TheWholeTextMustHaveTheAddressForm) {
  for (const auto& c : ADDRESSES) EXPECT_EQ(LoginMediator::isEmailAddress(c.text), c.valid) << c.text;
}

// ---- the screen and its mediator ----

class FakeGameCenter : public IGameCenter {
 public:
  [[nodiscard]] bool authenticated() const override { return false; }
  [[nodiscard]] Player localPlayer() const override { return {}; }
  void authenticate() override {}
  // The listener is dropped and never called, so a login through this game centre stays under way
  // and its busy message can be checked.
  std::uint64_t addEventListener(const std::string&, Listener) override { return 1; }
  void removeEventListener(std::uint64_t) override {}
  void showLeaderboardView(const std::optional<std::string>&) override {}
};

class LoginScreenTest : public PopUpFixture {
 protected:
  void SetUp() override {
    PopUpFixture::SetUp();
    // A fatal failure in the base SetUp() returns only from that function, so it has to be asked
    // for here before going on.
    if (HasFatalFailure()) return;
    http = std::make_shared<platform::net::FakeHttpClient>();
    WebServiceEnvelope::setHttpClient(http);
    // The untouched settings are kept for TearDown(); only a copy gets the test host.
    savedSettings = platform::runtime::Settings::global();
    auto settings = savedSettings;
    settings.set("webservice.host", "http://services.test");
    platform::runtime::Settings::setGlobal(settings);
    loginTrace =
        NotificationTrace::listen({"ACTION_LOGIN", "ACTION_REQUEST_NEW_PASSWORD", "SHOW_ERROR_MESSAGE_EFFECT",
                                   "SHOW_INFO_MESSAGE_EFFECT", "SHOW_PROMPT_DIALOG_EFFECT",
                                   "HIDE_PROMPT_DIALOG_EFFECT", "LOGIN_SUCCESS", "LOGIN_FAILURE"});
  }
  void TearDown() override {
    Constants::system().gameCenter = nullptr;
    WebServiceEnvelope::setHttpClient(nullptr);
    platform::runtime::Settings::setGlobal(savedSettings);
    // Some tests end with the screen open. Its mediator has to go before the base fixture takes
    // down what it works on.
    if (registered(LoginMediator::NAME)) TessilonFacade::instance().removeMediator(LoginMediator::NAME);
    PopUpFixture::TearDown();
  }

  /// Shows the screen and lets its entrance end.
  std::shared_ptr<LoginPopUpContent> show(Body body = {}) {
    send("DISPLAY_LOGIN_DIALOG", std::move(body));
    // The last button is in place within 2 s, so a tap after show() finds it where it belongs.
    animate(2);
    return frame->loginContent();
  }
  /// Shows the screen, opens the e-mail form and fills it.
  std::shared_ptr<LoginPopUpContent> fillForm(const std::string& email, const std::string& password) {
    auto content = show();
    tapOn(*content->accountButton(Button::User));
    // The inputs join the form only when it has grown; a tap or a check right after the button
    // would come too early.
    animate(1);
    content->emailInput()->setText(email);
    content->passwordInput()->setText(password);
    // Whatever was sent on the way here is forgotten, so the test sees only what its own actions
    // cause.
    loginTrace->clear();
    return content;
  }
  // Gives the message of the first banner of that name, or an empty text if there was none.
  [[nodiscard]] std::string banner(const char* name) const {
    for (const auto& entry : loginTrace->entries) {
      if (entry.name == name) return entry.body["message"].asString();
    }
    return "";
  }
  // Gives the first prompt sent since the trace was cleared, or nullptr. The tests call its
  // handlers themselves in place of pressing its buttons.
  [[nodiscard]] PromptDialogPtr prompt() const {
    for (const auto& entry : loginTrace->entries) {
      if (entry.name == "SHOW_PROMPT_DIALOG_EFFECT") return entry.body.as<PromptDialogVO>();
    }
    return nullptr;
  }
  [[nodiscard]] Body loginBody() const {
    for (const auto& entry : loginTrace->entries) {
      if (entry.name == "ACTION_LOGIN") return entry.body;
    }
    return {};
  }
  // Both inputs have to be in: they leave and return together, while a login runs and while the
  // form grows or shrinks.
  [[nodiscard]] bool inForm(const std::shared_ptr<LoginPopUpContent>& content) const {
    return content->emailInput()->parent() == content->form().get() &&
           content->passwordInput()->parent() == content->form().get();
  }
  void reply(const std::string& text) {
    ASSERT_FALSE(http->pending().empty());
    // Answers the newest request. The text is encrypted first, since that is the form in which the
    // service's answers are read.
    http->respond(http->pending().back(), 200, *CryptUtil::encrypt(text));
    http->poll();
  }

  std::shared_ptr<platform::net::FakeHttpClient> http;
  platform::runtime::Settings savedSettings;
  std::shared_ptr<NotificationTrace> loginTrace;
};

struct FormCase {
  const char* name;
  const char* email;
  const char* password;
  const char* error;        ///< the only banner; nullptr: the login goes out
  const char* sentAddress;  ///< what the login carries
};

// The checks run in order and stop at the first that fails: no address, a bad address, no
// password. With both inputs empty only the first banner comes. Blanks are treated differently in
// the two inputs: three of them are a valid password, while one before the address spoils it.
const FormCase FORM_CASES[] = {
    {"capitalsAreLowered", "Kim@Example.COM", "hunter2", nullptr, "kim@example.com"},
    {"blanksArePassword", "kim@example.com", "   ", nullptr, "kim@example.com"},
    {"emptyBothOnlyAsksForTheAddress", "", "", "Please enter your e-mail address.", nullptr},
    {"leadingBlankIsInvalid", " kim@example.com", "pw", "\" kim@example.com\" is not a valid e-mail address.",
     nullptr},
    {"invalidShowsTheLoweredText", "KIM@EXAMPLE", "pw", "\"kim@example\" is not a valid e-mail address.",
     nullptr},
    {"emptyPassword", "kim@example.com", "", "Please enter your password.", nullptr},
};

class LoginFormTest : public LoginScreenTest, public ::testing::WithParamInterface<FormCase> {};

TEST_P(LoginFormTest, TheFormIsCheckedBeforeTheLoginGoesOut) {
  const FormCase& c = GetParam();
  auto content = fillForm(c.email, c.password);
  ASSERT_TRUE(inForm(content)) << "the inputs are in once the form has grown";
  tapOn(*content->loginButton());
  if (c.error) {
    // The whole trace is compared, so a second banner or a login sent in spite of the error would
    // fail the test too.
    EXPECT_EQ(loginTrace->names(), std::vector<std::string>{"SHOW_ERROR_MESSAGE_EFFECT"});
    EXPECT_EQ(banner("SHOW_ERROR_MESSAGE_EFFECT"), c.error);
    EXPECT_TRUE(inForm(content)) << "a failed check leaves the form as it is";
    EXPECT_FALSE(frame->busyShown());
    return;
  }
  ASSERT_EQ(loginTrace->count("ACTION_LOGIN"), 1);
  const Body body = loginBody();
  EXPECT_EQ(body["type"].asString(), "user");
  EXPECT_EQ(body["email"].asString(), c.sentAddress);
  EXPECT_EQ(body["password"].asString(), c.password) << "as typed";
  EXPECT_FALSE(inForm(content)) << "the inputs leave while the login runs";
  EXPECT_TRUE(frame->busyShown());
  EXPECT_EQ(frame->busyText()->text(), std::string("Logging in as ") + c.sentAddress + "...");
}

// The case names become part of the test names, so they have to be unique and without blanks or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Form, LoginFormTest, ::testing::ValuesIn(FORM_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoginScreenTest, AWrongPasswordBringsTheInputsBackWithTheirText) {
  auto content = fillForm("kim@example.com", "wrong");
  tapOn(*content->loginButton());
  // Code 2 stands for a wrong password. The inputs are back as soon as the answer is in; the busy
  // message takes until after the animation.
  reply(R"({"responseCode":2})");
  EXPECT_EQ(banner("SHOW_ERROR_MESSAGE_EFFECT"), "The password is not correct.");
  EXPECT_TRUE(inForm(content));
  EXPECT_EQ(content->email(), "kim@example.com");
  EXPECT_EQ(content->password(), "wrong");
  animate(1);
  EXPECT_FALSE(frame->busyShown());
  EXPECT_TRUE(registered(LoginMediator::NAME)) << "the screen stays for another try";
}

TEST_F(LoginScreenTest, EnterInEitherInputLogsInAsTheButtonDoes) {
  for (const bool inPassword : {false, true}) {
    SCOPED_TRACE(inPassword);
    auto content = fillForm("Kim@Example.com", "pw");
    const auto& field = inPassword ? content->passwordInput() : content->emailInput();
    field->setFocus();
    // The screen's inputs use the shared focus manager, so the key goes there and reaches the one
    // that has the focus.
    platform::ui::FocusManager::shared().keyDown({platform::ui::EditKey::Enter});
    ASSERT_EQ(loginTrace->count("ACTION_LOGIN"), 1);
    EXPECT_EQ(loginBody()["email"].asString(), "kim@example.com");
    EXPECT_EQ(loginBody()["password"].asString(), "pw");
    EXPECT_FALSE(field->hasFocus()) << "the inputs left the form, and the keyboard with them";
    // Ends the running login and closes the screen, so that the second round can open the form
    // from the start.
    send("LOGIN_FAILURE");
    animate(1);
    send("ACTION_HIDE_POPUP");
    animate(1);
  }
}

// Closing alone keeps the typed text for the next showing; it is the logout that empties the
// inputs. It has to work on a hidden screen as well.
TEST_F(LoginScreenTest, ALogoutEmptiesTheFormForTheNextLogin) {
  auto content = fillForm("kim@example.com", "hunter2");
  send("ACTION_HIDE_POPUP");
  animate(1);
  send("LOGOUT_SUCCESS");  // the screen is hidden, as it is at every logout
  show();
  tapOn(*content->accountButton(Button::User));
  animate(1);
  EXPECT_EQ(content->email(), "");
  EXPECT_EQ(content->password(), "");
}

TEST_F(LoginScreenTest, ALoginWithoutCallerClosesWithTheWelcome) {
  auto content = fillForm("kim@example.com", "pw");
  tapOn(*content->loginButton());
  reply(R"({"responseCode":0,"accountID":"id7","email":"kim@example.com","password":"pw"})");
  EXPECT_EQ(banner("SHOW_INFO_MESSAGE_EFFECT"), "Welcome, kim!");
  for (const auto& entry : loginTrace->entries) {
    if (entry.name == "SHOW_INFO_MESSAGE_EFFECT") {
      EXPECT_DOUBLE_EQ(entry.body["duration"].asDouble(), 3);
    }
  }
  EXPECT_FALSE(frame->busyShown()) << "hidden at once";
  EXPECT_FALSE(registered(LoginMediator::NAME)) << "the screen closed";
  EXPECT_TRUE(user->account()->isUser());
}

TEST_F(LoginScreenTest, ALoginAskedForByTheLobbyHandsOnToIt) {
  // The caller is the notification to send once the login has succeeded, in place of closing the
  // screen.
  show(Body(BodyMap{{"caller", "ACTION_DISPLAY_ONLINE_LOBBY"}}));
  popUpTrace->clear();
  send("LOGIN_SUCCESS", Body("kim"));
  EXPECT_EQ(popUpTrace->count("ACTION_DISPLAY_ONLINE_LOBBY"), 1);
  EXPECT_TRUE(registered(LoginMediator::NAME)) << "the mediator does not close the frame itself";
  send("ACTION_HIDE_POPUP");
  // shown again without a caller: a login closes it
  show();
  // The earlier caller must not outlast its showing, or this login would lead to the lobby again.
  popUpTrace->clear();
  send("LOGIN_SUCCESS", Body("kim"));
  EXPECT_EQ(popUpTrace->count("ACTION_DISPLAY_ONLINE_LOBBY"), 0);
  EXPECT_FALSE(registered(LoginMediator::NAME));
}

// The two buttons that cannot log in behave differently. Facebook is dimmed but enabled, so that a
// tap can explain why; the game centre's is disabled and a tap sends nothing.
TEST_F(LoginScreenTest, TheUnsupportedSocialNetworkOnlyExplains) {
  auto content = show();
  // the offline connector reports itself unsupported; no game centre here
  EXPECT_DOUBLE_EQ(content->accountButton(Button::Facebook)->contents()->alpha(), 0.5);
  EXPECT_TRUE(content->accountButton(Button::Facebook)->enabled());
  EXPECT_FALSE(content->accountButton(Button::GameCenter)->enabled());
  loginTrace->clear();
  tapOn(*content->accountButton(Button::GameCenter));
  EXPECT_TRUE(loginTrace->entries.empty()) << "a disabled button ignores taps";

  tapOn(*content->accountButton(Button::Facebook));
  EXPECT_EQ(loginTrace->count("ACTION_LOGIN"), 0);
  auto question = prompt();
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->message, "Sorry, Facebook is currently not supported. We are working on it!");
  EXPECT_EQ(question->acceptButtonLabel, "OK!");
  EXPECT_EQ(question->icon, bitmap->errorIcon());
  EXPECT_EQ(question->acceptButtonIcon, nullptr);
  // Both ways out of the prompt do the same: they hide it and start no login.
  for (const auto& handler : {question->acceptButtonHandler, question->cancelButtonHandler}) {
    loginTrace->clear();
    handler(*question);
    EXPECT_EQ(loginTrace->names(), std::vector<std::string>{"HIDE_PROMPT_DIALOG_EFFECT"});
  }
  EXPECT_FALSE(frame->busyShown());
}

TEST_F(LoginScreenTest, AGameCentreMakesItsButtonWork) {
  // Set before the screen is shown, so that the showing finds a game centre and enables the
  // button.
  Constants::system().gameCenter = std::make_shared<FakeGameCenter>();
  auto content = show();
  ASSERT_TRUE(content->accountButton(Button::GameCenter)->enabled());
  loginTrace->clear();
  tapOn(*content->accountButton(Button::GameCenter));
  EXPECT_EQ(loginBody()["type"].asString(), "gamecenter");
  EXPECT_TRUE(frame->busyShown());
  EXPECT_EQ(frame->busyText()->text(), "Logging in with Game Center...");
}

TEST_F(LoginScreenTest, NoAccountIsRememberedAndClosesTheScreen) {
  auto content = show();
  tapOn(*content->accountButton(Button::Local));
  EXPECT_TRUE(user->account()->isLocal());
  EXPECT_FALSE(registered(LoginMediator::NAME));
  // what the next start reads
  user->load();
  EXPECT_TRUE(user->account()->isLocal());
  EXPECT_FALSE(user->account()->isInitial());
}

TEST_F(LoginScreenTest, ClosingWithAHalfAccountClearsIt) {
  // a login that never finished: type "user" without an account id is still initial
  user->account()->setUser("kim@example.com", "pw");
  show();
  frame->closeButton()->dispatchEventWith(platform::display::Event::TRIGGERED);
  EXPECT_FALSE(registered(LoginMediator::NAME));
  EXPECT_EQ(user->account()->type, AccountVO::TYPE_INITIAL);
  EXPECT_EQ(user->account()->email, "");
  // The account in memory was cleared above; loading it again shows that the stored one was
  // cleared as well.
  user->load();
  EXPECT_EQ(user->account()->email, "") << "stored cleared";
}

TEST_F(LoginScreenTest, AForgottenPasswordNeedsOnlyAValidAddress) {
  // The address is invalid and the password empty, yet the prompt comes: the address is checked
  // only when the player accepts.
  auto content = fillForm("nobody", "");
  tapOn(*content->forgotPasswordButton());
  auto question = prompt();
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->message, "If you forgot your password, you can get a new one via email!");
  EXPECT_EQ(question->acceptButtonLabel, "Get a new password!");
  EXPECT_EQ(question->icon, bitmap->infoIcon());
  loginTrace->clear();
  question->cancelButtonHandler(*question);
  EXPECT_EQ(loginTrace->names(), std::vector<std::string>{"HIDE_PROMPT_DIALOG_EFFECT"});

  loginTrace->clear();
  // The prompt is hidden first and the banner follows, so the order of the two names matters here.
  question->acceptButtonHandler(*question);
  EXPECT_EQ(loginTrace->names(),
            (std::vector<std::string>{"HIDE_PROMPT_DIALOG_EFFECT", "SHOW_ERROR_MESSAGE_EFFECT"}));
  EXPECT_EQ(banner("SHOW_ERROR_MESSAGE_EFFECT"), "\"nobody\" is not a valid e-mail address.");

  content->emailInput()->setText("Kim@Example.com");
  loginTrace->clear();
  // The same prompt is accepted again after the address was changed. The handler must read the
  // input at that moment, not keep the text from when the prompt was opened.
  question->acceptButtonHandler(*question);
  ASSERT_EQ(loginTrace->count("ACTION_REQUEST_NEW_PASSWORD"), 1);
  EXPECT_EQ(loginTrace->entries.back().body["email"].asString(), "kim@example.com");
  EXPECT_EQ(frame->busyText()->text(), "Requesting a new password...");
  // For this request code 4 means that no account has the address.
  reply(R"({"responseCode":4})");
  EXPECT_FALSE(frame->busyShown());
  EXPECT_EQ(banner("SHOW_ERROR_MESSAGE_EFFECT"), "There is no account registered with this email address!");
}

TEST_F(LoginScreenTest, TheEntranceSlidesTheButtonsInOneAfterAnother) {
  // Sent directly, because show() would run past the entrance that is looked at here.
  send("DISPLAY_LOGIN_DIALOG");
  auto content = frame->loginContent();
  const auto& facebook = content->accountButton(Button::Facebook);
  const auto& local = content->accountButton(Button::Local);
  EXPECT_EQ(content->bubbleText()->text(),
            "Log in to keep your progress safe and to play on all your devices!");
  EXPECT_DOUBLE_EQ(content->mascot()->scaleX(), 0);
  // At 0.45 s the first button is on its way while the last has not been added yet; 1.5 s later
  // all four stand in their row.
  animate(0.45);
  EXPECT_EQ(facebook->parent(), content.get()) << "moving";
  EXPECT_EQ(local->parent(), nullptr) << "still waiting for its delay";
  animate(1.5);
  for (std::size_t i = 0; i < 4; ++i) {
    const auto& button = content->accountButton(static_cast<Button>(i));
    EXPECT_EQ(button->parent(), content.get());
    EXPECT_DOUBLE_EQ(button->x(), LoginPopUpContent::ROW_X[i]);
    EXPECT_DOUBLE_EQ(button->y(), LoginPopUpContent::ROW_Y);
  }
  EXPECT_DOUBLE_EQ(content->mascot()->scaleX(), 1);
  EXPECT_DOUBLE_EQ(content->bubbleText()->alpha(), 1);
}

TEST_F(LoginScreenTest, TheFormComesAndGoesAndEveryShowingStartsAtTheChoice) {
  auto content = show();
  tapOn(*content->accountButton(Button::User));
  EXPECT_FALSE(inForm(content)) << "not while it grows";
  animate(0.6);
  EXPECT_TRUE(content->formShown());
  EXPECT_TRUE(inForm(content));
  EXPECT_DOUBLE_EQ(content->form()->scaleX(), 1);
  EXPECT_EQ(content->bubbleText()->text(),
            "Enter your e-mail address and a password. A new address gets a new account.");
  // The account buttons make room to both sides: Facebook past the left edge, Local past the right
  // one at 960.
  EXPECT_LT(content->accountButton(Button::Facebook)->x(), 0);
  EXPECT_GE(content->accountButton(Button::Local)->x(), 960);

  tapOn(*content->cancelButton());
  // The inputs leave at once, before the form has shrunk; the form itself loses its parent only at
  // the end of the animation.
  EXPECT_FALSE(inForm(content));
  animate(0.6);
  EXPECT_EQ(content->form()->parent(), nullptr);
  EXPECT_DOUBLE_EQ(content->accountButton(Button::User)->x(), LoginPopUpContent::ROW_X[2]);

  // closed on the form, shown again: the choice, no inputs on screen
  tapOn(*content->accountButton(Button::User));
  animate(0.6);
  ASSERT_TRUE(inForm(content));
  content->emailInput()->setText("kim@example.com");
  // The screen is closed with the form open, and the next showing must not bring that state back,
  // only the text.
  send("ACTION_HIDE_POPUP");
  EXPECT_FALSE(inForm(content));
  content = show();
  EXPECT_FALSE(content->formShown());
  EXPECT_EQ(content->form()->parent(), nullptr);
  EXPECT_EQ(content->emailInput()->parent(), nullptr);
  EXPECT_EQ(content->bubbleText()->text(),
            "Log in to keep your progress safe and to play on all your devices!");
  EXPECT_EQ(content->email(), "kim@example.com") << "the inputs keep their text for the run";
}

TEST_F(LoginScreenTest, ThePasswordIsShownMasked) {
  auto content = fillForm("kim@example.com", "secret");
  EXPECT_TRUE(content->passwordInput()->displayAsPassword());
  // The text field holds what is drawn, so the password must not appear in it even though
  // password() returns it.
  EXPECT_EQ(content->passwordInput()->textField()->text().find("secret"), std::string::npos);
  EXPECT_FALSE(content->emailInput()->displayAsPassword());
  EXPECT_EQ(content->emailInput()->keyboardKind(), platform::ui::KeyboardKind::Email);
  EXPECT_EQ(content->passwordInput()->maxChars(), 256u);
}

}  // namespace
}  // namespace tessilon::test
