/*
 * Sends the tutorial's hint notification once with a playable hand and once without, and checks
 * that the matching effect goes out while points and hint count stay put.
 */
#include "tessilon/controller/tutorial/TutorialHintCommand.h"

#include <gtest/gtest.h>

#include "tessilon/model/constants/GameMode.h"
#include "tessilon/model/constants/GameType.h"
#include "tessilon/support/FlowFixture.h"

namespace tessilon {
namespace {

class TutorialHintTest : public test::FlowFixture {};

TEST_F(TutorialHintTest, ShowsTheSameHintAsThePaidOneButCostsAndCountsNothing) {
  struct Case {
    const char* name;
    std::vector<int> hand;
    const char* effect;
  };
  const Case cases[] = {{"a move", {3, 9}, "HINT_EFFECT"}, {"no move", {99}, "NO_MORE_MOVES_EFFECT"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    create(GameType::SINGLE_PLAYER, GameMode::CLASSIC);
    giveHand(c.hand);
    players->setPoints(50);
    // Creating the game and dealing the hand may already have been recorded, so the trace is
    // emptied for the counts to cover the hint alone.
    trace->clear();
    TessilonFacade::instance().sendNotification("TUTORIAL_HINT");
    EXPECT_EQ(trace->count(c.effect), 1);
    EXPECT_EQ(trace->count("LOSE_POINTS_BY_HINT_EFFECT"), 0);
    EXPECT_DOUBLE_EQ(players->points(), 50);
    EXPECT_EQ(players->hintsUsedInRound(), 0);
  }
}

}  // namespace
}  // namespace tessilon
