#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/EventDispatcher.h"
#include "platform/display/Point.h"
#include "tessilon/model/vo/PowerUpVO.h"
#include "tessilon/view/interfaces/IGameActionBar.h"
#include "tessilon/view/mediators/BaseMediator.h"

namespace tessilon {

/// Decides when each action button is enabled (my local player's turn, rights,
/// balance, tutorial gates) and turns presses into the player's actions.
/// Registered fifth.
class GameActionBarMediator : public BaseMediator {
 public:
  static constexpr const char* NAME = "GameActionBarMediator";
  static constexpr const char* REFRESH_BUSY_TEXT = "Refreshing your current game...";
  static constexpr const char* WAITING_KEY = "game.online.waiting";
  static constexpr const char* POLLING_KEY = "game.online.polling";
  static constexpr std::size_t MAX_NAME_CHARACTERS = 24;
  static constexpr const char* REFRESH_ERROR_TEXT =
      "We're sorry, the game can't be refreshed at the moment. Please try again!";

  /// Loads the backend record of an online match by id; exactly one callback runs, later.
  using OnlineGameLoader =
      std::function<void(const std::string& gameId, std::function<void(platform::mvc::Body)> result,
                         std::function<void()> failure)>;

  explicit GameActionBarMediator(std::shared_ptr<IGameActionBar> bar);

  void onRegister() override;
  void onRemove() override;

  /// Stage position of the power-ups button's centre.
  [[nodiscard]] platform::display::Point powerUpButtonCenter() const;
  [[nodiscard]] const std::shared_ptr<IGameActionBar>& bar() const { return _bar; }
  /// Where refreshes load online matches (the game backend unless replaced); without one a
  /// refresh fails.
  void setOnlineGameLoader(OnlineGameLoader loader) { _loader = std::move(loader); }

 protected:
  void initializeNotifications() override;

 private:
  void listen(const char* event, std::function<void()> action);
  /// Pass, fold, hint, change and power-ups off: it is not my local player's move.
  void disableTurnButtons();
  void applyUndoRule();
  void applyChangeRule();
  void refresh();
  /// Whom the player waits for in an online match, and how updates come.
  void showWaiting();
  [[nodiscard]] bool affordable(const PowerUpPtr& powerUp) const;
  [[nodiscard]] bool isMePlaying() const;

  std::shared_ptr<IGameActionBar> _bar;
  std::vector<platform::display::ListenerId> _listeners;
  OnlineGameLoader _loader;
};

}  // namespace tessilon
