#include "tessilon/controller/online/RegisterDeviceCommand.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/net/FakeHttpClient.h"
#include "platform/runtime/Settings.h"
#include "tessilon/model/constants/ServiceConstants.h"
#include "tessilon/model/constants/notifications/OnlineNotifications.h"
#include "tessilon/model/messages/MessagePolling.h"
#include "tessilon/model/vo/AccountVO.h"
#include "tessilon/support/OnlineFixture.h"
#include "tessilon/util/CryptUtil.h"
#include "tessilon/util/TessilonLocale.h"
#include "tessilon/util/WebServiceEnvelope.h"

namespace tessilon::test {
namespace {

class RegisterDeviceTest : public OnlineFixture {
 protected:
  void SetUp() override {
    OnlineFixture::SetUp();
    MessagePolling::resetForTests();
    http = std::make_shared<platform::net::FakeHttpClient>();
    WebServiceEnvelope::setHttpClient(http);
    savedSettings = platform::runtime::Settings::global();
    savedSystem = Constants::system();
    auto settings = savedSettings;
    settings.set(ServiceConstants::HOST_SETTING, "http://services.test:8080");
    platform::runtime::Settings::setGlobal(settings);
    auto account = user()->account();
    account->setUser("ann@example.org", "secret");
    account->accountID = "id42";
    Constants::system().platform = "Linux";
    Constants::system().version = "1.6.0";
    server->identitySigner = [](const std::string& player, const platform::backend::IBackend::Json&) {
      return "proof-of-" + player;
    };
  }
  void TearDown() override {
    WebServiceEnvelope::setHttpClient(nullptr);
    MessagePolling::resetForTests();
    platform::runtime::Settings::setGlobal(savedSettings);
    Constants::system().platform = savedSystem.platform;
    Constants::system().version = savedSystem.version;
    OnlineFixture::TearDown();
  }
  /// The request of the last post, deciphered.
  nlohmann::json lastRequest() {
    settle();  // the proof of the player comes from the backend
    EXPECT_FALSE(http->sent().empty());
    const auto& sent = http->sent().back().request;
    EXPECT_EQ(sent.url, "http://services.test:8080/services/register_device.php");
    auto plain = CryptUtil::decrypt(sent.body);
    EXPECT_TRUE(plain);
    return nlohmann::json::parse(plain ? *plain : std::string("{}"), nullptr, false);
  }

  std::shared_ptr<platform::net::FakeHttpClient> http;
  platform::runtime::Settings savedSettings;
  SystemVO savedSystem;
};

TEST(RegisterDeviceToken, OnlyABracketedTokenIsCleaned) {
  const std::pair<const char*, const char*> cases[] = {
      {"<ab cd ef>", "abcdef"},
      {"<ab> <cd>", "ab<cd>"},  // only the first of each goes
      {"ab cd", "ab cd"},
      {"", ""},
      {"<", ""},
  };
  for (const auto& [token, cleaned] : cases)
    EXPECT_EQ(RegisterDeviceCommand::cleanToken(token), cleaned) << token;
}

TEST_F(RegisterDeviceTest, ATokenEnablesPushForGoodAndIsSentCleaned) {
  logInBoth();
  TessilonLocale::setLocale(TessilonLocale::DE_DE);
  user()->setIsPro(true);  // bought Pro status is not the build's Pro flag
  facade().sendNotification(OnlineNotifications::REGISTER_DEVICE, platform::mvc::Body("<12 34>"));
  EXPECT_TRUE(user()->isPushEnabled());
  EXPECT_FALSE(MessagePolling::instance().isActive());
  const auto request = lastRequest();
  EXPECT_EQ(request["action"], "register");
  EXPECT_EQ(request["token"], "1234");
  EXPECT_EQ(request["os"], "Linux");
  EXPECT_EQ(request["version"], "1.6.0");
  EXPECT_EQ(request["account"], "id42");
  EXPECT_EQ(request["player"], myId());
  EXPECT_EQ(request["playerToken"], "proof-of-" + myId()) << "the backend's proof that the player is ours";
  EXPECT_EQ(request["device"], backend->installationId());
  EXPECT_EQ(request["locale"], "de_DE");
  EXPECT_EQ(request["ispro"], 0);

  // later registrations and deregistrations without a token leave push on and start no polling
  facade().sendNotification(OnlineNotifications::REGISTER_DEVICE);
  facade().sendNotification(OnlineNotifications::DEREGISTER_DEVICE);
  EXPECT_TRUE(user()->isPushEnabled());
  EXPECT_FALSE(MessagePolling::instance().isActive());
  EXPECT_EQ(lastRequest()["action"], "deregister");
  EXPECT_TRUE(lastRequest()["token"].is_null());
  http->fail(http->pending().back(), platform::net::TransportErrorKind::ConnectionFailed);
  http->poll();  // a failure is ignored
}

TEST_F(RegisterDeviceTest, WithoutTokenOrPushBothActionsStartPolling) {
  for (const char* name : {OnlineNotifications::REGISTER_DEVICE, OnlineNotifications::DEREGISTER_DEVICE}) {
    MessagePolling::resetForTests();
    facade().sendNotification(name);
    EXPECT_TRUE(MessagePolling::instance().isActive()) << name;
    EXPECT_EQ(MessagePolling::instance().interval(), MessagePolling::FOREGROUND_INTERVAL) << name;
    EXPECT_FALSE(user()->isPushEnabled());
  }
}

}  // namespace
}  // namespace tessilon::test
