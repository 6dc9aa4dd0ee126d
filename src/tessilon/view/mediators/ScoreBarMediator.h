#pragma once

#include <map>
#include <memory>
#include <string>

#include "tessilon/model/vo/PlayerVO.h"
#include "tessilon/view/interfaces/IScoreBar.h"
#include "tessilon/view/mediators/BaseMediator.h"

namespace tessilon {

/// Follows the match and player notifications onto the score bar; sends nothing.
/// Registered third. The effects layer reads the current player's panel from it.
class ScoreBarMediator : public BaseMediator {
 public:
  static constexpr const char* NAME = "ScoreBarMediator";

  explicit ScoreBarMediator(std::shared_ptr<IScoreBar> bar);

  /// The panel of the current player, or null when that player has none.
  [[nodiscard]] std::shared_ptr<IScoreDisplay> currentPlayerDisplay() const;
  [[nodiscard]] const std::shared_ptr<IScoreBar>& bar() const { return _bar; }

 protected:
  void initializeNotifications() override;

 private:
  void onPlayerJoined(const PlayerPtr& player);
  /// Whether the panel of that place was handed to a player since the last clear.
  [[nodiscard]] bool isTaken(std::int32_t place) const;

  std::shared_ptr<IScoreBar> _bar;
  std::map<std::string, std::shared_ptr<IScoreDisplay>> _playerDisplayIndexes;  ///< by player id
  int _displayedPlayers = 0;  ///< panels handed out since the last clear
};

}  // namespace tessilon
