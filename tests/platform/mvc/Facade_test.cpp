/*
 * Sends notifications through a facade and compares the order in which commands and mediators
 * react. Recording versions of both write into one shared log, and optional callbacks let them
 * register, remove, send or throw in the middle of a delivery. The rules shown are that the
 * command runs before the mediators, that the receivers of a notification are settled when it is
 * sent, and that a nested send finishes first. Proxies are checked through counters instead of the
 * log.
 */
#include "platform/mvc/Facade.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace tessilon::platform::mvc {
namespace {

using Log = std::vector<std::string>;

class RecordingMediator : public Mediator {
 public:
  RecordingMediator(std::string name, std::vector<std::string> interests, Log& log)
      : Mediator(std::move(name)), _interests(std::move(interests)), _log(log) {}

  std::vector<std::string> listNotificationInterests() const override { return _interests; }
  void handleNotification(Notification& n) override {
    // Logged before the callback runs, so whatever the callback causes appears after this entry.
    _log.push_back(mediatorName() + ":" + n.name());
    if (onNotification) onNotification(n);
  }
  void onRegister() override { _log.push_back(mediatorName() + ":registered"); }
  void onRemove() override { _log.push_back(mediatorName() + ":removed"); }

  std::function<void(Notification&)> onNotification;

 private:
  std::vector<std::string> _interests;
  // A reference to the log of the test, which must outlive the mediator.
  Log& _log;
};

class RecordingCommand : public Command {
 public:
  RecordingCommand(Log& log, std::function<void(Notification&)> action)
      : _log(log), _action(std::move(action)) {}
  void execute(Notification& n) override {
    _log.push_back("command:" + n.name());
    if (_action) _action(n);
  }

 private:
  Log& _log;
  std::function<void(Notification&)> _action;
};

class FacadeTest : public ::testing::Test {
 protected:
  void SetUp() override { facade.initialize(); }

  std::shared_ptr<RecordingMediator> mediator(const std::string& name, std::vector<std::string> interests) {
    return std::make_shared<RecordingMediator>(name, std::move(interests), log);
  }
  void command(const std::string& name, const std::function<void(Notification&)>& action = {}) {
    // Registers a factory and not an object. The action is captured by value, since the argument
    // may be a temporary that is gone when the command runs.
    facade.registerCommand(name, [this, action] { return std::make_shared<RecordingCommand>(log, action); });
  }

  Facade facade;
  Log log;
};

TEST_F(FacadeTest, CommandRunsFirstThenMediatorsInRegistrationOrder) {
  command("GO");
  facade.registerMediator(mediator("b", {"GO"}));
  facade.registerMediator(mediator("a", {"GO", "OTHER"}));
  // Registering has already logged "registered" entries. They are cleared so that the comparison
  // covers the delivery alone.
  log.clear();
  facade.sendNotification("GO");
  EXPECT_EQ(log, (Log{"command:GO", "b:GO", "a:GO"}));
}

TEST_F(FacadeTest, NestedSendIsDeliveredCompletelyBeforeTheOuterGoesOn) {
  command("OUTER", [this](Notification&) { facade.sendNotification("INNER"); });
  command("INNER");
  facade.registerMediator(mediator("m", {"OUTER", "INNER"}));
  log.clear();
  facade.sendNotification("OUTER");
  // The command for OUTER sends INNER while it runs, so the mediator hears INNER first and OUTER
  // only after the command has returned.
  EXPECT_EQ(log, (Log{"command:OUTER", "command:INNER", "m:INNER", "m:OUTER"}));
}

TEST_F(FacadeTest, MediatorRegisteredDuringDeliveryHearsOnlyLaterNotifications) {
  auto late = mediator("late", {"GO"});
  command("GO", [&](Notification&) { facade.registerMediator(late); });
  facade.registerMediator(mediator("early", {"GO"}));
  log.clear();
  facade.sendNotification("GO");
  // The command runs before any mediator, yet the one it registers is still left out: the
  // receivers were already settled when the command began. The second send includes it, behind the
  // earlier mediator.
  EXPECT_EQ(log, (Log{"command:GO", "late:registered", "early:GO"}));
  log.clear();
  facade.sendNotification("GO");
  EXPECT_EQ(log, (Log{"command:GO", "early:GO", "late:GO"}));
}

TEST_F(FacadeTest, MediatorRemovedDuringDeliveryIsStillCalledForThatDelivery) {
  auto first = mediator("first", {"GO"});
  first->onNotification = [&](Notification&) { facade.removeMediator("second"); };
  facade.registerMediator(first);
  facade.registerMediator(mediator("second", {"GO"}));
  log.clear();
  facade.sendNotification("GO");
  // The removal takes effect at once, as onRemove() runs in the middle of the delivery, but the
  // receiver list of this send is not changed. Mediators must therefore cope with a notification
  // that arrives after onRemove().
  EXPECT_EQ(log, (Log{"first:GO", "second:removed", "second:GO"}));
  log.clear();
  facade.sendNotification("GO");
  EXPECT_EQ(log, (Log{"first:GO"}));
}

TEST_F(FacadeTest, SecondMediatorUnderTheSameNameIsIgnored) {
  facade.registerMediator(mediator("m", {"GO"}));
  auto other = mediator("m", {"GO"});
  facade.registerMediator(other);
  // The first registration wins, and the second mediator gets neither the name nor the
  // notifications.
  EXPECT_NE(facade.retrieveMediator("m"), other);
  log.clear();
  facade.sendNotification("GO");
  EXPECT_EQ(log, (Log{"m:GO"}));
}

TEST_F(FacadeTest, InterestsAreReadOnceAtRegistration) {
  std::vector<std::string> interests{"A"};
  class Changing : public Mediator {
   public:
    // Keeps a reference to the test's list, so a second call of listNotificationInterests() would
    // see "B" as well. The log without "B" shows that the facade did not ask again.
    Changing(std::vector<std::string>& list, Log& log) : Mediator("c"), _list(list), _log(log) {}
    std::vector<std::string> listNotificationInterests() const override { return _list; }
    void handleNotification(Notification& n) override { _log.push_back(n.name()); }

   private:
    std::vector<std::string>& _list;
    Log& _log;
  };
  facade.registerMediator(std::make_shared<Changing>(interests, log));
  interests.emplace_back("B");
  facade.sendNotification("A");
  facade.sendNotification("B");
  EXPECT_EQ(log, (Log{"A"}));
}

TEST_F(FacadeTest, CommandRegisteredTwiceObservesOnce) {
  command("GO");
  // A repeated registration under the same name must not add a second observer, or the command
  // would run twice per send.
  command("GO");
  log.clear();
  facade.sendNotification("GO");
  EXPECT_EQ(log, (Log{"command:GO"}));
}

TEST_F(FacadeTest, ExceptionEndsTheDeliveryAndReachesTheSender) {
  command("GO", [](Notification&) { throw std::runtime_error("boom"); });
  facade.registerMediator(mediator("m", {"GO"}));
  log.clear();
  EXPECT_THROW(facade.sendNotification("GO"), std::runtime_error);
  // The throwing command logged itself first. The mediator is missing because the exception ends
  // the delivery before its turn.
  EXPECT_EQ(log, (Log{"command:GO"}));
}

TEST_F(FacadeTest, ProxiesByNameAndRemovalCallsOnRemove) {
  struct P : Proxy {
    // The counters live in the test and are held by reference, so they can still be read after the
    // proxy is removed.
    P(int& r, int& u) : Proxy("p"), registered(r), removed(u) {}
    void onRegister() override { ++registered; }
    void onRemove() override { ++removed; }
    int& registered;
    int& removed;
  };
  int registered = 0, removed = 0;
  auto p = std::make_shared<P>(registered, removed);
  facade.registerProxy(p);
  EXPECT_EQ(facade.retrieveProxy("p"), p);
  EXPECT_EQ(registered, 1);
  EXPECT_EQ(facade.removeProxy("p"), p);
  EXPECT_EQ(removed, 1);
  EXPECT_FALSE(facade.hasProxy("p"));
  // Removing hands the proxy back to the caller, and a second removal finds nothing and returns
  // null.
  EXPECT_EQ(facade.removeProxy("p"), nullptr);
}

TEST_F(FacadeTest, UnknownNameDoesNothing) {
  facade.sendNotification("NOBODY", 3);
  EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace tessilon::platform::mvc
