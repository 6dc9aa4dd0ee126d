#pragma once

#include <memory>
#include <vector>

#include "platform/display/EventDispatcher.h"
#include "tessilon/view/interfaces/IBoard.h"
#include "tessilon/view/mediators/BaseMediator.h"

namespace tessilon::platform::display {
class Stage;
class TouchEvent;
}  // namespace tessilon::platform::display

namespace tessilon {

/// Binds the board to the match: applies board notifications to the tiles, keeps
/// the marks of the latest drops, follows the finger over the board during a drag
/// and reports the field under it, and turns the overlay buttons into requests.
/// Registered fourth, before the drag layer's mediator, so its stage listener runs
/// first and the drop is reported before the drag ends.
class BoardMediator : public BaseMediator {
 public:
  static constexpr const char* NAME = "BoardMediator";

  explicit BoardMediator(std::shared_ptr<IBoard> board);
  ~BoardMediator() override;

  void onRegister() override;
  void onRemove() override;

  /// The board's tile of a field.
  [[nodiscard]] std::shared_ptr<IBoardCoin> getCoinAt(int row, int column) const;

  // state (tests)
  [[nodiscard]] bool isFollowingTouches() const { return _stageListener != 0; }
  [[nodiscard]] const std::vector<std::shared_ptr<IBoardCoin>>& markedCoins() const { return _markedCoins; }

 protected:
  void initializeNotifications() override;

 private:
  void onStageTouch(platform::display::TouchEvent& event);
  void onCoinUpdated(const CoinPtr& coin);
  void onBoardCreated();
  void onRestartGame();
  void removeAllMarks();
  void removeStageListener();

  std::shared_ptr<IBoard> _board;
  std::shared_ptr<IBoardCoin> _lastTouchedCoin;
  bool _unmarkCoinsOnNextDrop = false;
  std::vector<std::shared_ptr<IBoardCoin>> _markedCoins;
  std::vector<platform::display::ListenerId> _viewListeners;
  platform::display::Stage* _listenedStage = nullptr;  ///< where the drag listener is; not owned
  std::weak_ptr<platform::display::DisplayObject> _listenedStageRef;
  platform::display::ListenerId _stageListener = 0;
};

}  // namespace tessilon
