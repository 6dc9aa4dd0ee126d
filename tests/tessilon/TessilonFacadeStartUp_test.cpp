/*
 * Starts the facade with a root view and a stage, and checks who learns of it. A recording tracker
 * receives the user's id and details, TessilonProxy receives the stage, and a scripted mediator
 * receives START_UP with the root view as its body. Tracker, gender and mediator must be in place
 * before startUp, because they are read or notified during that call.
 */
#include <gtest/gtest.h>

#include "platform/display/Stage.h"
#include "tessilon/TessilonFacade.h"
#include "tessilon/model/TessilonProxy.h"
#include "tessilon/model/UserProxy.h"
#include "tessilon/model/vo/AccountVO.h"
#include "tessilon/support/FacadeFixture.h"
#include "tessilon/util/tracker/ITracker.h"
#include "tessilon/view/views/Tessilon.h"

namespace tessilon::test {
namespace {

using FacadeStartUp = FacadeFixture;

/// Keeps the user calls; everything else is ignored.
class UserTracker : public ITracker {
 public:
  [[nodiscard]] bool active() const override { return true; }
  void setActive(bool) override {}
  void logEvent(const std::string&, TrackerProperties) override {}
  void logError(const std::string&, const std::string&, const std::string&) override {}
  void startTimedEvent(const std::string&, TrackerProperties) override {}
  void stopTimedEvent(const std::string&, TrackerProperties) override {}
  void setUserId(const std::string& id) override { userIds.push_back(id); }
  void setUserInfo(int age, const std::string& gender) override {
    // Age and gender are joined into one string, so age 0 and "female" are kept as "0female".
    infos.push_back(std::to_string(age) + gender);
  }
  void startSession() override {}
  std::vector<std::string> userIds;
  std::vector<std::string> infos;
};

TEST_F(FacadeStartUp, TellsTheTrackerTheUserKeepsTheStageAndSendsStartUpWithTheRootView) {
  for (const char* gender : {"", "female"}) {
    // Each gender gets a fresh facade, so the second pass has its own proxies and mediators.
    TessilonFacade::resetForTests();
    auto tracker = std::make_shared<UserTracker>();
    Constants::system().tracker = tracker;
    TessilonFacade::userProxy()->account()->gender = gender;
    std::vector<std::string> calls;
    auto m = BaseMediator::make<ScriptedMediator>("Root", std::vector<std::string>{"START_UP"}, calls);
    facade().registerMediator(m);
    auto root = std::make_shared<Tessilon>();
    auto stage = std::make_shared<platform::display::Stage>(960, 640);
    facade().startUp(root, stage);
    ASSERT_EQ(tracker->userIds.size(), 1u);
    EXPECT_EQ(tracker->userIds[0], TessilonFacade::userProxy()->uuid());
    // A UUID in text form has 32 hex digits and 4 hyphens.
    EXPECT_EQ(tracker->userIds[0].size(), 36u);
    // Without a gender the tracker gets the id but no user info.
    EXPECT_EQ(tracker->infos, *gender ? std::vector<std::string>{"0female"} : std::vector<std::string>{});
    EXPECT_EQ(TessilonFacade::tessilonProxy()->stage(), stage);
    ASSERT_EQ(m->bodies.size(), 1u);
    EXPECT_EQ(m->bodies[0].asRecord(), root);
  }
}

}  // namespace
}  // namespace tessilon::test
