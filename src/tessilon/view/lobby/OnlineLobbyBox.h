#pragma once

#include <memory>
#include <vector>

#include "platform/backend/Entity.h"
#include "platform/display/Quad.h"
#include "platform/display/TextField.h"
#include "platform/ui/List.h"
#include "tessilon/model/online/OnlinePlayerVO.h"
#include "tessilon/view/interfaces/popup/LobbyViewer.h"
#include "tessilon/view/online/OnlineBox.h"

namespace tessilon {

/// The lobby screen ("lobby"): the player's nickname, rating and share of wins in the
/// header; Refresh, New Game and Show Rankings in a column at the left; the list of
/// challenges and matches at the right, which a pull past its top refreshes.
class OnlineLobbyBox : public OnlineBox {
 public:
  static constexpr const char* INVALIDATION_FLAG_PLAYER = "player";
  static constexpr double HEADER_HEIGHT = 70;
  static constexpr double LIST_X = 338;
  static constexpr double LIST_Y = 74;
  static constexpr double PULL_REFRESH_DISTANCE = 15;
  static constexpr const char* EMPTY_TEXT =
      "You do not have any active game at the moment.\n\nGo ahead and challenge someone!";

  OnlineLobbyBox();

  void setPlayer(OnlinePlayerPtr player);
  [[nodiscard]] const OnlinePlayerPtr& player() const { return _player; }
  /// Who looks at the rows; rows made before keep asking the same viewer.
  void setViewer(LobbyViewer viewer) { *_viewer = std::move(viewer); }
  /// Challenges and matches (none or empty: the empty-lobby text).
  void setGameList(const std::vector<platform::backend::EntityPtr>* list);
  [[nodiscard]] const platform::ui::ListPtr& gameList() const { return _list; }

  // parts, for tests and pictures
  [[nodiscard]] const OnlineButtonPtr& refreshButton() const { return _refresh; }
  [[nodiscard]] const OnlineButtonPtr& newGameButton() const { return _newGame; }
  [[nodiscard]] const OnlineButtonPtr& rankingsButton() const { return _rankings; }
  [[nodiscard]] const OnlineButtonPtr& nameItem() const { return _nameItem; }
  [[nodiscard]] const OnlineButtonPtr& rankingItem() const { return _rankingItem; }
  [[nodiscard]] const OnlineButtonPtr& winsItem() const { return _winsItem; }
  [[nodiscard]] bool emptyTextShown() const { return _empty && _empty->visible(); }

 protected:
  void initialize() override;
  void update() override;

 private:
  void drawHeader();

  OnlinePlayerPtr _player;
  bool _playerDirty = true;
  std::vector<platform::backend::EntityPtr> _games;
  bool _hasList = false;
  platform::ui::ListPtr _list;
  std::shared_ptr<LobbyViewer> _viewer = std::make_shared<LobbyViewer>();  ///< shared with the rows
  std::shared_ptr<platform::display::Quad> _listBackground;
  platform::display::TextFieldPtr _empty;
  OnlineButtonPtr _refresh, _newGame, _rankings, _nameItem, _rankingItem, _winsItem;
};

}  // namespace tessilon
