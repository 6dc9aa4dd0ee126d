/*
 * Searches for a player on the fake backend and compares the ids found with the rival's. SetUp
 * gives the rival a nickname and a real name and saves them; search() then turns the task's later
 * answer into a plain return value, so each check reads as one call.
 */
#include "tessilon/controller/lobby/SearchPlayerTask.h"

#include <gtest/gtest.h>

#include "tessilon/support/OnlineFixture.h"
#include "tessilon/util/Responder.h"

namespace tessilon::test {
namespace {

class SearchPlayerTaskTest : public OnlineFixture {
 protected:
  void SetUp() override {
    OnlineFixture::SetUp();
    logInBoth();
    auto theirs = std::static_pointer_cast<OnlinePlayerVO>(rival->currentPlayer());
    theirs->name = "tiger7";
    // The real name is stored in mixed case and the nickname in lower case, so the searches differ
    // from the stored text in case both ways.
    theirs->setRealName("Ann.Lee@Example.org");
    rival->save(theirs, nullptr, nullptr);
    settle();
  }
  /// The ids found, or none when the answer was none; "fault" on a fault.
  std::optional<std::vector<std::string>> search(SearchPlayerTask::SearchObject what) {
    std::optional<std::vector<std::string>> ids;
    bool answered = false;
    SearchPlayerTask task(std::move(what));
    // The callbacks write to locals of this call by reference, so the answer has to arrive during
    // settle() below, before the function returns.
    task.setResponder(std::make_shared<Responder>(
        [&](const platform::mvc::Body& data) {
          answered = true;
          if (data.isNone()) return;
          ids.emplace();
          for (const auto& item : *data.list()) ids->push_back(item.as<OnlinePlayerVO>()->id);
        },
        [&](const platform::mvc::Body& info) {
          answered = true;
          ids = std::vector<std::string>{"fault:" + info.asString()};
        }));
    task.execute();
    settle();
    EXPECT_TRUE(answered);
    return ids;
  }
};

TEST_F(SearchPlayerTaskTest, FindsByTheWholeNicknameOrRealNameInAnyCaseAndAnswersNoneForNobody) {
  const std::vector<std::string> them{rivalId()};
  struct Case {
    const char* text;
    bool found;
  };
  for (const Case c : {Case{"Tiger7", true}, Case{"tiger7", true}, Case{"ANN.LEE@example.org", true},
                       Case{"ann.lee", false}, Case{"tiger", false}, Case{"nobody", false}}) {
    SCOPED_TRACE(c.text);
    auto ids = search(std::string(c.text));
    if (c.found) {
      EXPECT_EQ(ids, them);
    } else {
      EXPECT_FALSE(ids.has_value()) << "none, not an empty list";
    }
  }
  // Unknown ids are left out of the result; the answer is none just when no id matches.
  EXPECT_EQ(search(std::vector<std::string>{rivalId(), "gone"}), them);
  EXPECT_FALSE(search(std::vector<std::string>{"gone"}).has_value());
  // Has to stay last: with the server unreachable, further searches would fault.
  server->reachable = false;
  auto fault = search(std::string("tiger7"));
  ASSERT_TRUE(fault.has_value());
  EXPECT_EQ(fault->front().rfind("fault:", 0), 0u);
}

}  // namespace
}  // namespace tessilon::test
