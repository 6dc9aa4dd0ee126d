#pragma once

#include <memory>
#include <string>

#include "platform/mvc/Body.h"
#include "tessilon/view/interfaces/ITessilon.h"
#include "tessilon/view/mediators/BaseMediator.h"

namespace tessilon {

class PopUpContentMediator;
class GameEndMediator;
class CreateNewGameMediator;
class MissionsMediator;
class PowerUpsMediator;
class HighscoresMediator;
class OnlineMediator;
class AboutMediator;
class UpdatesMediator;
class MessagesMediator;
class LoginMediator;

/// The pop-up frame's mediator: turns the pop-up requests into shown contents, keeps
/// the one active content mediator (registered only while its content shows), pauses
/// the match while the frame is shown, applies the game end screen's close rule and
/// follows the tutorial's lock of the close button. Registered last of the screen
/// mediators, so a content mediator hears a notification after it.
///
/// With a frame without the new game screen that request starts a new match of the
/// running kind, so a player is never stuck.
class PopUpMediator : public BaseMediator {
 public:
  static constexpr const char* NAME = "PopUpMediator";

  explicit PopUpMediator(std::shared_ptr<ITessilon> root);
  ~PopUpMediator() override;

  void onRegister() override;
  void onRemove() override;

  [[nodiscard]] const std::shared_ptr<ITessilon>& view() const { return _root; }
  /// The content mediator whose content shows, or null.
  [[nodiscard]] const std::shared_ptr<PopUpContentMediator>& activeMediator() const { return _active; }
  /// The online lobby's mediator, made on the first request for the lobby (null before).
  [[nodiscard]] const std::shared_ptr<OnlineMediator>& lobbyMediator() const { return _onlineMediator; }

  void showBusyMessage(const std::string& text);
  void hideBusyMessage(bool animated = true);
  /// Hides the frame and lets the active content mediator go.
  void hidePopUp();

 protected:
  void initializeNotifications() override;

 private:
  /// Shows the content of `next` and makes it the active, registered content mediator.
  void showMediator(const std::shared_ptr<PopUpContentMediator>& next, const platform::mvc::Body& data = {});
  void closeClicked();
  void startNextMatch();
  [[nodiscard]] std::shared_ptr<GameEndMediator> gameEndMediator();
  [[nodiscard]] std::shared_ptr<CreateNewGameMediator> createNewGameMediator();
  [[nodiscard]] std::shared_ptr<MissionsMediator> missionsMediator();
  [[nodiscard]] std::shared_ptr<PowerUpsMediator> powerUpsMediator();
  [[nodiscard]] std::shared_ptr<HighscoresMediator> highscoresMediator();
  [[nodiscard]] std::shared_ptr<OnlineMediator> onlineMediator();
  [[nodiscard]] std::shared_ptr<AboutMediator> aboutMediator();
  [[nodiscard]] std::shared_ptr<UpdatesMediator> updatesMediator();
  [[nodiscard]] std::shared_ptr<MessagesMediator> messagesMediator();
  [[nodiscard]] std::shared_ptr<LoginMediator> loginMediator();
  /// Shows the power-ups screen on one of its tabs with the request's item preselected.
  void showPowerUps(const platform::mvc::Body& body, bool features);

  std::shared_ptr<ITessilon> _root;
  std::shared_ptr<IPopUp> _frame;  ///< read from the root view once
  std::shared_ptr<PopUpContentMediator> _active;
  std::shared_ptr<GameEndMediator> _gameEndMediator;
  std::shared_ptr<CreateNewGameMediator> _createNewGameMediator;
  std::shared_ptr<MissionsMediator> _missionsMediator;
  std::shared_ptr<PowerUpsMediator> _powerUpsMediator;
  std::shared_ptr<HighscoresMediator> _highscoresMediator;
  std::shared_ptr<OnlineMediator> _onlineMediator;
  std::shared_ptr<AboutMediator> _aboutMediator;
  std::shared_ptr<UpdatesMediator> _updatesMediator;
  std::shared_ptr<MessagesMediator> _messagesMediator;
  std::shared_ptr<LoginMediator> _loginMediator;
  IEventDispatcher::ListenerId _showListener = 0;
  IEventDispatcher::ListenerId _hideListener = 0;
  IEventDispatcher::ListenerId _closeListener = 0;
};

}  // namespace tessilon
