#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/backend/Entity.h"
#include "platform/mvc/Body.h"
#include "tessilon/model/online/OnlinePlayerVO.h"
#include "tessilon/model/vo/PowerUpVO.h"
#include "tessilon/view/interfaces/popup/IPopUpContent.h"
#include "tessilon/view/interfaces/popup/LobbyViewer.h"

namespace tessilon {

class UserProxy;

/// The online lobby: a navigator over the nickname, lobby, opponents, search,
/// rankings, game-mode and limit screens. The screens report the player's choices as
/// bubbling PopUpEvent events on the content.
class IOnlinePopUpContent : public virtual IPopUpContent {
 public:
  ~IOnlinePopUpContent() override = default;

  /// Shown in the lobby screen's header.
  virtual void setPlayer(OnlinePlayerPtr player) = 0;
  virtual void showNameInput(const std::string& name) = 0;
  virtual void showLobby() = 0;
  virtual void showSearch(bool showSearchField = false) = 0;
  virtual void showRankings() = 0;
  virtual void showOpponents() = 0;
  virtual void showGameModes() = 0;
  /// `data` the request that met the limit; `powerUp` the extra slot on offer.
  virtual void showMaximumWarning(const platform::mvc::Body& data, const PowerUpVO& powerUp,
                                  const UserProxy& user, bool canBuySlot) = 0;
  /// Who looks at the lobby's and the search's rows.
  virtual void setViewer(LobbyViewer viewer) = 0;
  /// None: nobody matched.
  virtual void setPlayerList(const std::vector<OnlinePlayerPtr>* list) = 0;
  /// Redraws the search screen's row of this very record.
  virtual void updateFriend(const OnlinePlayerPtr& player) = 0;
  virtual void setGameList(const std::vector<platform::backend::EntityPtr>& list) = 0;
  /// A page of the rankings screen from `skip` on, of pages `pageSize` long; `place` the
  /// player's own place when it came with the page.
  virtual void setRankings(const std::vector<OnlinePlayerPtr>& players, int skip, std::optional<int> place,
                           int pageSize) = 0;
  /// The rankings could not be loaded.
  virtual void rankingsFailed() = 0;
  /// The id of the screen shown ("lobby", "name", ...).
  [[nodiscard]] virtual std::string activeScreenId() const = 0;
};

}  // namespace tessilon
