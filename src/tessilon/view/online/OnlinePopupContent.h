#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ScreenNavigator.h"
#include "tessilon/view/components/popup/PopUpContent.h"
#include "tessilon/view/interfaces/popup/IOnlinePopUpContent.h"
#include "tessilon/view/lobby/OnlineLobbyBox.h"
#include "tessilon/view/lobby/OnlineOpponentsBox.h"
#include "tessilon/view/lobby/OnlineRankingsBox.h"
#include "tessilon/view/lobby/OnlineSearchBox.h"
#include "tessilon/view/online/OnlineGameModeBox.h"
#include "tessilon/view/online/OnlineMaximumWarningBox.h"
#include "tessilon/view/online/OnlineNameInputBox.h"

namespace tessilon {

/// The online lobby's content: its screens in a navigator as large as the content. A
/// screen shown before (still on the stack of shown screens) slides back into view;
/// any other is pushed and slides in. Every screen but the limit warning is made with
/// the content; the warning on its first showing. All are kept for the run.
class OnlinePopupContent : public PopUpContent, public IOnlinePopUpContent {
 public:
  static constexpr const char* TITLE = "Tessilon Online";
  static constexpr const char* NAME = "name";
  static constexpr const char* LOBBY = "lobby";
  static constexpr const char* OPPONENTS = "opponents";
  static constexpr const char* SEARCH = "search";
  static constexpr const char* RANKINGS = "rankings";
  static constexpr const char* MODES = "modes";
  static constexpr const char* MAXIMUM_WARNING = "maximumWarning";

  OnlinePopupContent();
  ~OnlinePopupContent() override;

  [[nodiscard]] std::string title() const override { return TITLE; }
  void updateLayout(const Rectangle& area) override;

  void setPlayer(OnlinePlayerPtr player) override;
  void showNameInput(const std::string& name) override;
  void showLobby() override;
  void showSearch(bool showSearchField = false) override;
  void showRankings() override;
  void showOpponents() override;
  void showGameModes() override;
  void showMaximumWarning(const platform::mvc::Body& data, const PowerUpVO& powerUp, const UserProxy& user,
                          bool canBuySlot) override;
  void setViewer(LobbyViewer viewer) override;
  void setPlayerList(const std::vector<OnlinePlayerPtr>* list) override;
  void updateFriend(const OnlinePlayerPtr& player) override;
  void setGameList(const std::vector<platform::backend::EntityPtr>& list) override;
  void setRankings(const std::vector<OnlinePlayerPtr>& players, int skip, std::optional<int> place,
                   int pageSize) override;
  void rankingsFailed() override;
  [[nodiscard]] std::string activeScreenId() const override;

  // the screens
  [[nodiscard]] const std::shared_ptr<OnlineNameInputBox>& nameBox() const { return _name; }
  [[nodiscard]] const std::shared_ptr<OnlineLobbyBox>& lobbyBox() const { return _lobby; }
  [[nodiscard]] const std::shared_ptr<OnlineOpponentsBox>& opponentsBox() const { return _opponents; }
  [[nodiscard]] const std::shared_ptr<OnlineSearchBox>& searchBox() const { return _search; }
  [[nodiscard]] const std::shared_ptr<OnlineRankingsBox>& rankingsBox() const { return _rankings; }
  [[nodiscard]] const std::shared_ptr<OnlineGameModeBox>& gameModeBox() const { return _modes; }
  /// Null until its first showing.
  [[nodiscard]] const std::shared_ptr<OnlineMaximumWarningBox>& maximumWarningBox() const { return _warning; }
  [[nodiscard]] const platform::ui::ScreenNavigatorPtr& navigator() const { return _navigator; }

 protected:
  void createChildren() override;

 private:
  void show(const std::string& id);

  OnlinePlayerPtr _player;
  platform::ui::ScreenNavigatorPtr _navigator;
  std::vector<std::string> _shown;  ///< the stack of shown screens, the shown one last
  std::shared_ptr<OnlineNameInputBox> _name;
  std::shared_ptr<OnlineLobbyBox> _lobby;
  std::shared_ptr<OnlineOpponentsBox> _opponents;
  std::shared_ptr<OnlineSearchBox> _search;
  std::shared_ptr<OnlineRankingsBox> _rankings;
  std::shared_ptr<OnlineGameModeBox> _modes;
  std::shared_ptr<OnlineMaximumWarningBox> _warning;
};

}  // namespace tessilon
