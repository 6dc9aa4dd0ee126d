/*
 * Checks what mediators inherit from their base: which notifications they hear, whether a body is
 * passed on, which proxies they hold, and what the banner helpers send. Scripted mediators write
 * each heard notification into a list owned by the test, and notifications travel through the real
 * facade. Commands offer the same banner helpers and are held to the same bodies. The last part
 * reads the log output of a send and requires that secrets are masked in it.
 */
#include "tessilon/view/mediators/BaseMediator.h"

#include <gtest/gtest.h>

#include "tessilon/model/TessilonProxy.h"
#include "tessilon/support/FacadeFixture.h"

namespace tessilon::test {
namespace {

using platform::mvc::Body;
using platform::mvc::BodyMap;

using BaseMediatorTest = FacadeFixture;

/// Hears the four banner notifications and keeps their bodies.
struct BannerProbe {
  // Declared before the mediator because the constructor hands it over as the list to write to.
  // Entries have the form "Probe:NAME".
  std::vector<std::string> calls;
  std::shared_ptr<ScriptedMediator> mediator;
  BannerProbe() {
    mediator = BaseMediator::make<ScriptedMediator>(
        "Probe",
        std::vector<std::string>{"SHOW_ERROR_MESSAGE_EFFECT", "SHOW_INFO_MESSAGE_EFFECT",
                                 "SHOW_BUSY_MESSAGE_EFFECT", "HIDE_BUSY_MESSAGE_EFFECT"},
        calls);
    // From here on the probe hears banners from any sender, which is how the command test can use
    // it too.
    TessilonFacade::instance().registerMediator(mediator);
  }
};

TEST_F(BaseMediatorTest, InterestsAreTheHandlersInTheOrderAdded) {
  std::vector<std::string> calls;
  auto m =
      BaseMediator::make<ScriptedMediator>("M", std::vector<std::string>{"CLEAR_UI", "STAGE_RESIZED"}, calls);
  // The order counts as well as the names, since whole vectors are compared.
  EXPECT_EQ(m->listNotificationInterests(), (std::vector<std::string>{"CLEAR_UI", "STAGE_RESIZED"}));
  EXPECT_EQ(m->getMediatorName(), "M");
}

TEST_F(BaseMediatorTest, HandlerWithoutApplyBodyGetsNoBodyEvenWhenOneIsSent) {
  std::vector<std::string> calls;
  auto withBody = BaseMediator::make<ScriptedMediator>("With", std::vector<std::string>{"CLEAR_UI"}, calls,
                                                       ScriptedMediator::Script{}, true);
  // Differs from the first mediator only in the last argument, so one and the same send shows both
  // behaviours side by side.
  auto without = BaseMediator::make<ScriptedMediator>("Without", std::vector<std::string>{"CLEAR_UI"}, calls,
                                                      ScriptedMediator::Script{}, false);
  facade().registerMediator(withBody);
  facade().registerMediator(without);
  facade().sendNotification("CLEAR_UI", 42);
  ASSERT_EQ(withBody->bodies.size(), 1u);
  ASSERT_EQ(without->bodies.size(), 1u);
  EXPECT_EQ(withBody->bodies[0].asInt(), 42);
  EXPECT_TRUE(without->bodies[0].isNone());
}

TEST_F(BaseMediatorTest, UnlistedNameIsIgnoredAndASecondRegistrationUnderTheNameToo) {
  std::vector<std::string> calls;
  facade().registerMediator(
      BaseMediator::make<ScriptedMediator>("M", std::vector<std::string>{"CLEAR_UI"}, calls));
  // Both mediators would write to the same list, so if the second one had replaced or joined the
  // first, an "M:HIDE_MENU" entry would show up.
  facade().registerMediator(
      BaseMediator::make<ScriptedMediator>("M", std::vector<std::string>{"HIDE_MENU"}, calls));
  // The unlisted name is tried in two ways: handed straight to the mediator, past the facade's
  // selection by interest, and then sent through the facade.
  platform::mvc::Notification other("HIDE_MENU");
  facade().retrieveMediator("M")->handleNotification(other);
  facade().sendNotification("HIDE_MENU");
  facade().sendNotification("CLEAR_UI");
  EXPECT_EQ(calls, (std::vector<std::string>{"M:CLEAR_UI"}));
}

TEST_F(BaseMediatorTest, ProxyReferencesAreTheFacadesProxies) {
  // The using declarations take over the constructors and make the proxy member reachable from the
  // test.
  struct Peek : ScriptedMediator {
    using ScriptedMediator::ScriptedMediator;
    using ScriptedMediator::tessilonProxy;
  };
  std::vector<std::string> calls;
  auto m = BaseMediator::make<Peek>("P", std::vector<std::string>{}, calls);
  EXPECT_EQ(m->tessilonProxy, TessilonFacade::tessilonProxy());
}

TEST_F(BaseMediatorTest, BannerHelpersSendTheirBodies) {
  BannerProbe probe;
  auto& m = *probe.mediator;
  // The sender is the listening mediator itself, so each helper's body comes back in the order of
  // the calls. Without a duration the error banner lasts 2.5.
  m.showErrorMessageEffect("bad");
  m.showInfoMessageEffect("note", 5);
  m.showBusyMessageEffect("wait");
  m.hideBusyMessageEffect();
  // An empty text is still sent and not swallowed.
  m.showErrorMessageEffect("");
  ASSERT_EQ(m.bodies.size(), 5u);
  EXPECT_EQ(probe.calls[0], "Probe:SHOW_ERROR_MESSAGE_EFFECT");
  EXPECT_EQ(m.bodies[0]["message"].asString(), "bad");
  EXPECT_DOUBLE_EQ(m.bodies[0]["duration"].asDouble(), 2.5);
  EXPECT_EQ(probe.calls[1], "Probe:SHOW_INFO_MESSAGE_EFFECT");
  EXPECT_EQ(m.bodies[1]["message"].asString(), "note");
  EXPECT_DOUBLE_EQ(m.bodies[1]["duration"].asDouble(), 5);
  // The busy banner carries a bare string, whereas error and info carry a map with message and
  // duration.
  EXPECT_TRUE(m.bodies[2].isString());
  EXPECT_EQ(m.bodies[2].asString(), "wait");
  EXPECT_EQ(probe.calls[3], "Probe:HIDE_BUSY_MESSAGE_EFFECT");
  EXPECT_TRUE(m.bodies[3].isNone());
  EXPECT_EQ(m.bodies[4]["message"].asString(), "");
}

TEST_F(BaseMediatorTest, CommandBannerHelpersSendTheSameBodies) {
  // A minimal command that calls each helper once, so the order of the recorded bodies is known.
  struct Banners : BaseCommand {
    Banners() : BaseCommand("Banners") {}
    void execute(platform::mvc::Notification& n) override {
      BaseCommand::execute(n);
      showErrorMessageEffect("e");
      showInfoMessageEffect("i", 4);
      showBusyMessageEffect("b");
      hideBusyMessageEffect();
    }
  };
  BannerProbe probe;
  facade().registerCommand("RUN_BANNERS", [] { return std::make_shared<Banners>(); });
  facade().sendNotification("RUN_BANNERS");
  // Checked right after the send, so the command and its banners must have run before
  // sendNotification returned.
  ASSERT_EQ(probe.mediator->bodies.size(), 4u);
  EXPECT_DOUBLE_EQ(probe.mediator->bodies[0]["duration"].asDouble(), 2.5);
  EXPECT_DOUBLE_EQ(probe.mediator->bodies[1]["duration"].asDouble(), 4);
  EXPECT_EQ(probe.mediator->bodies[2].asString(), "b");
  EXPECT_TRUE(probe.mediator->bodies[3].isNone());
}

struct LoggedSendCase {
  const char* name;
  Body body;
  const char* expectedLine;
  const char* secret;  ///< must not appear; "" for none
};

class LoggedSend : public FacadeFixture, public ::testing::WithParamInterface<LoggedSendCase> {};

TEST_P(LoggedSend, WritesNameAndBodyButNeverASecret) {
  std::vector<std::string> lines;
  Log::setEnabled(true);
  Log::setFilter({});
  // Keeps what follows the first tab, so the expected text needs no line prefix. For a line
  // without a tab, find gives npos, and npos + 1 wraps to 0, which keeps the whole line.
  Log::setSink([&](const std::string& line) { lines.push_back(line.substr(line.find('\t') + 1)); });
  std::vector<std::string> calls;
  auto m = BaseMediator::make<ScriptedMediator>("Sender", std::vector<std::string>{}, calls);
  m->sendNotification(GetParam().name, GetParam().body);
  std::string found;
  for (const auto& line : lines) {
    // Only the first matching line is kept for the comparison, but the secret is looked for in
    // each line written.
    if (found.empty() && line.find("sendNotification") != std::string::npos) found = line;
    if (*GetParam().secret) {
      EXPECT_EQ(line.find(GetParam().secret), std::string::npos) << line;
    }
  }
  EXPECT_EQ(found, std::string("[MEDIATOR] Sender - ") + GetParam().expectedLine);
}

// The cases cover an empty body, which adds nothing after the name, a plain value, and maps
// printed in key order, so type comes last although it was written first. Values are masked by
// their key, also inside a list within a map, while the device token has no key and its whole body
// is masked.
INSTANTIATE_TEST_SUITE_P(
    Bodies, LoggedSend,
    ::testing::Values(
        LoggedSendCase{"CLEAR_UI", Body(), "sendNotification - CLEAR_UI", ""},
        LoggedSendCase{"REDEEM_WEEKLY_RECORD", Body(3), "sendNotification - REDEEM_WEEKLY_RECORD - 3", ""},
        LoggedSendCase{"ACTION_LOGIN",
                       Body(BodyMap{{"type", "user"}, {"email", "a@b.c"}, {"password", "hunter22"}}),
                       "sendNotification - ACTION_LOGIN - {email:a@b.c,password:***,type:user}", "hunter22"},
        LoggedSendCase{
            "NESTED",
            Body(BodyMap{{"outer", Body(platform::mvc::BodyList{Body(BodyMap{{"newPassword", "s3cr3t"}})})}}),
            "sendNotification - NESTED - {outer:[{newPassword:***}]}", "s3cr3t"},
        LoggedSendCase{"ONLINE_REGISTER_DEVICE", Body("device-token-123"),
                       "sendNotification - ONLINE_REGISTER_DEVICE - ***", "device-token-123"}));

}  // namespace
}  // namespace tessilon::test
