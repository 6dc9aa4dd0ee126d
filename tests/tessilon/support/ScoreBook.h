#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/mvc/Mediator.h"

namespace tessilon::test {

/// Adds up, per player id, the points the match flow announces: each drop's shown
/// points per pair times its pairs (times the user's multiplier while the own human
/// plays), each finish bonus, and the points undo and hints take back. At the end
/// of a match each player's points must be what the book says.
class ScoreBook : public platform::mvc::Mediator {
 public:
  static std::shared_ptr<ScoreBook> listen();

  ScoreBook() : Mediator("ScoreBook") {}
  [[nodiscard]] std::vector<std::string> listNotificationInterests() const override;
  void handleNotification(platform::mvc::Notification& n) override;

  std::map<std::string, double> points;  ///< by player id
  int drops = 0;
};

}  // namespace tessilon::test
