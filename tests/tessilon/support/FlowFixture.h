#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/display/Stage.h"
#include "platform/runtime/MemoryStore.h"
#include "tessilon/model/TessilonProxy.h"
#include "tessilon/model/UserProxy.h"
#include "tessilon/model/vo/GameMetaVO.h"
#include "tessilon/support/MatchFixture.h"
#include "tessilon/support/RecordingTracker.h"

namespace tessilon::test {

/// A match fixture with the whole command flow: a user record on an in-memory
/// store (progress made, missions built), the English bundle, a stage for the
/// pass-the-device overlay, a recording tracker and a trace of every notification
/// the flow sends. The tutorial is finished unless a test starts it again.
class FlowFixture : public MatchFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// Every notification name the match flow sends or hears, for traces.
  static const std::vector<std::string>& flowNames();

  /// Makes every mission watch its statistic, so the user record counts them all.
  void watchEveryStatistic();

  /// Sends "CREATE_NEW_GAME" for a match of the kind.
  void create(std::int32_t gameType, std::int32_t gameMode);
  /// Replaces the current hand with tiles of these numbers (fresh ids, hand type).
  std::vector<CoinPtr> giveHand(const std::vector<int>& numbers);
  /// Puts a number on a board field, as a drop would, without scoring.
  void place(int row, int column, int number);
  /// Empties a field to a type (its drop flags follow).
  void clearField(int row, int column, std::int32_t type);
  /// Drags the tile onto the field: "COIN_BOARD_DROP" with the board's field.
  void drop(const CoinPtr& tile, int row, int column);
  /// Takes tiles out of the pool until `left` remain.
  void drainPool(int left);

  /// The first traced entry of the name, or none.
  [[nodiscard]] const NotificationTrace::Entry* firstOf(const std::string& name) const;
  /// The last traced entry of the name, or none.
  [[nodiscard]] const NotificationTrace::Entry* lastOf(const std::string& name) const;
  /// Names of the trace since the last clear, only those in `only`.
  [[nodiscard]] std::vector<std::string> tracedNames(const std::vector<std::string>& only) const;

  std::shared_ptr<platform::runtime::MemoryStore> userStore =
      std::make_shared<platform::runtime::MemoryStore>();
  std::shared_ptr<platform::display::Stage> stage = std::make_shared<platform::display::Stage>(960, 640);
  std::shared_ptr<UserProxy> user;
  std::shared_ptr<TessilonProxy> app;
  std::shared_ptr<NotificationTrace> trace;
  std::shared_ptr<RecordingTracker> tracker = std::make_shared<RecordingTracker>();
};

}  // namespace tessilon::test
