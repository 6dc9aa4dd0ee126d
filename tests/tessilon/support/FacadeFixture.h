#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/MemoryStore.h"
#include "tessilon/TessilonFacade.h"
#include "tessilon/controller/commands/BaseCommand.h"
#include "tessilon/model/UserProxy.h"
#include "tessilon/model/constants/Constants.h"
#include "tessilon/util/CryptUtil.h"
#include "tessilon/util/Log.h"
#include "tessilon/view/mediators/BaseMediator.h"

namespace tessilon::test {

/// Every test gets a fresh facade over an in-memory user store, a test cipher
/// key, no tracker and default log switches.
class FacadeFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    TessilonFacade::resetForTests();
    Log::resetDefaults();
    UserProxy::setDefaultStore(std::make_shared<platform::runtime::MemoryStore>());
    ASSERT_TRUE(CryptUtil::setKey("TestKey1"));
    Constants::system().tracker = nullptr;
  }
  void TearDown() override {
    TessilonFacade::resetForTests();
    Log::resetDefaults();
    UserProxy::setDefaultStore(nullptr);
    CryptUtil::resetKey();
    Constants::system().tracker = nullptr;
  }
  static TessilonFacade& facade() { return TessilonFacade::instance(); }
};

/// A mediator whose handlers are given by the test; every call is appended to `calls`.
class ScriptedMediator : public BaseMediator {
 public:
  using Script =
      std::function<void(ScriptedMediator& self, const std::string& name, const platform::mvc::Body& body)>;

  ScriptedMediator(std::string name, std::vector<std::string> interests, std::vector<std::string>& calls,
                   Script script = {}, bool applyBody = true)
      : BaseMediator(std::move(name)),
        _interests(std::move(interests)),
        _calls(calls),
        _script(std::move(script)),
        _applyBody(applyBody) {}

  using BaseMediator::hideBusyMessageEffect;
  using BaseMediator::showBusyMessageEffect;
  using BaseMediator::showErrorMessageEffect;
  using BaseMediator::showInfoMessageEffect;

  std::vector<platform::mvc::Body> bodies;  ///< what the handlers were given

 protected:
  void initializeNotifications() override {
    for (const auto& interest : _interests) {
      addNotificationHandler(
          interest,
          [this, interest](const platform::mvc::Body& body) {
            _calls.push_back(getMediatorName() + ":" + interest);
            bodies.push_back(body);
            if (_script) _script(*this, interest, body);
          },
          _applyBody);
    }
  }

 private:
  std::vector<std::string> _interests;
  std::vector<std::string>& _calls;
  Script _script;
  bool _applyBody;
};

/// A command whose run is given by the test.
class ScriptedCommand : public BaseCommand {
 public:
  using Script = std::function<void(ScriptedCommand& self, platform::mvc::Notification& n)>;
  explicit ScriptedCommand(Script script) : BaseCommand("ScriptedCommand"), _script(std::move(script)) {}
  void execute(platform::mvc::Notification& n) override {
    BaseCommand::execute(n);
    _script(*this, n);
  }
  using BaseCommand::sendNotification;
  int runs = 0;            ///< survives between runs of one object
  std::string remembered;  ///< a field set by a run

 private:
  Script _script;
};

/// Replaces a name's command with ScriptedCommand objects running `script`.
inline void scriptCommand(const std::string& name, const ScriptedCommand::Script& script) {
  TessilonFacade::instance().registerCommand(name,
                                             [script] { return std::make_shared<ScriptedCommand>(script); });
}

}  // namespace tessilon::test
