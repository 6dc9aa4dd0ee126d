/*
 * Checks the mapping between message numbers and MessageKind in both directions, and that a number
 * outside the known range gives an empty optional instead of a kind.
 */
#include "tessilon/model/messages/MessageKind.h"

#include <gtest/gtest.h>

#include <limits>

namespace tessilon {
namespace {

TEST(MessageKind, EveryKindKeepsTheNumberPeersAndStoredMessagesCarry) {
  const std::pair<std::int64_t, MessageKind> kinds[] = {
      {10, MessageKind::CHALLENGED},         {11, MessageKind::CHALLENGE_CANCELED},
      {12, MessageKind::CHALLENGE_DECLINED}, {13, MessageKind::ADDED_AS_FRIEND},
      {14, MessageKind::GAME_WON},           {15, MessageKind::GAME_LOST},
      {16, MessageKind::GAME_ABORTED},       {17, MessageKind::GAME_TIMED_OUT_ENEMY},
      {18, MessageKind::GAME_MY_TURN},       {19, MessageKind::GAME_TIMED_OUT_SELF},
      {20, MessageKind::REMOVED_AS_FRIEND},  {21, MessageKind::CHAT},
  };
  // The numbers run from 10 to 21 without a gap. The cast back matters as much as the lookup,
  // since a reordered enum would change the number written for a kind.
  for (const auto& [wire, kind] : kinds) {
    EXPECT_EQ(messageKindOf(wire), kind) << wire;
    EXPECT_EQ(static_cast<std::int64_t>(kind), wire);
  }
}

TEST(MessageKind, NumbersOfNoKindAreRejected) {
  // 9 and 22 sit directly outside the range on either side, and the 64-bit values check that the
  // lookup compares the full number before any narrowing.
  const std::int64_t numbers[] = {0,  // a plain message
                                  9, 22, -10, 99, std::numeric_limits<std::int32_t>::min(),
                                  std::int64_t{std::numeric_limits<std::int32_t>::max()} + 10,
                                  // would be 10 if cut to 32 bits
                                  (std::int64_t{1} << 32) + 10, std::numeric_limits<std::int64_t>::min()};
  for (const auto wire : numbers) EXPECT_EQ(messageKindOf(wire), std::nullopt) << wire;
}

}  // namespace
}  // namespace tessilon
