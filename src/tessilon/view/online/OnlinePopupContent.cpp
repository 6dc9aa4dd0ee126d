/*
 * Holds the screens of the online pop-up in one navigator and turns each request to show something
 * into a screen change plus the data for that screen. The ids shown so far form a path, which
 * decides whether a change slides forward or back. The boxes live as long as this object, so data
 * can be handed to a screen that is not visible. The maximum warning is the exception: it is built
 * on first use.
 */
#include "tessilon/view/online/OnlinePopupContent.h"

#include <algorithm>

#include "tessilon/view/views/ScreenJuggler.h"

namespace tessilon {

using platform::ui::ScreenNavigator;

OnlinePopupContent::OnlinePopupContent()
    : PopUpContent("OnlinePopupContent"),
      _navigator(ScreenNavigator::make(ScreenJuggler::shared())),
      _name(std::make_shared<OnlineNameInputBox>()),
      _lobby(std::make_shared<OnlineLobbyBox>()),
      _opponents(std::make_shared<OnlineOpponentsBox>()),
      _search(std::make_shared<OnlineSearchBox>()),
      _rankings(std::make_shared<OnlineRankingsBox>()),
      _modes(std::make_shared<OnlineGameModeBox>()) {
  // Each factory returns the same box every time, so a screen keeps its contents when the player
  // leaves it and comes back.
  _navigator->addScreen(NAME, [this] { return _name; });
  _navigator->addScreen(LOBBY, [this] { return _lobby; });
  _navigator->addScreen(OPPONENTS, [this] { return _opponents; });
  _navigator->addScreen(SEARCH, [this] { return _search; });
  _navigator->addScreen(RANKINGS, [this] { return _rankings; });
  _navigator->addScreen(MODES, [this] { return _modes; });
}

OnlinePopupContent::~OnlinePopupContent() = default;

void OnlinePopupContent::createChildren() {
  PopUpContent::createChildren();
  // The navigator needs a size before its first layout; updateLayout() keeps it in step
  // afterwards.
  _navigator->setSize(contentBounds().width, contentBounds().height);
  addChild(_navigator);
  initialized = true;
}

void OnlinePopupContent::updateLayout(const Rectangle& area) {
  PopUpContent::updateLayout(area);
  // the content stands at the area's origin already
  _navigator->setSize(area.width, area.height);
}

void OnlinePopupContent::show(const std::string& id) {
  const auto at = std::find(_shown.begin(), _shown.end(), id);
  // An id already on the path means going back, and everything after it is forgotten: with lobby,
  // opponents, search on the path, showing the lobby leaves just the lobby. Asking for the current
  // screen also takes this branch and leaves the path as it is. An id therefore appears at most
  // once.
  if (at != _shown.end()) {
    _shown.erase(at + 1, _shown.end());
    _navigator->showScreen(id, ScreenNavigator::Direction::Back);
  } else {
    _shown.push_back(id);
    // The first screen has nothing to slide away from, so it appears without a direction.
    _navigator->showScreen(
        id, _shown.size() == 1 ? ScreenNavigator::Direction::None : ScreenNavigator::Direction::Forward);
  }
}

void OnlinePopupContent::setPlayer(OnlinePlayerPtr player) {
  // A reference is kept here as well, because setRankings() takes the player's own id from it. The
  // copy has to come before the move below.
  _player = player;
  _lobby->setPlayer(std::move(player));
}

void OnlinePopupContent::showNameInput(const std::string& name) {
  _name->setPlayerName(name);
  show(NAME);
}

void OnlinePopupContent::showLobby() { show(LOBBY); }

void OnlinePopupContent::showSearch(bool showSearchField) {
  show(SEARCH);
  _search->showSearchField(showSearchField);
}

void OnlinePopupContent::showRankings() {
  show(RANKINGS);
  // the rankings change with every match: each showing starts from the top
  _rankings->reload();
}

void OnlinePopupContent::showOpponents() { show(OPPONENTS); }

void OnlinePopupContent::showGameModes() { show(MODES); }

void OnlinePopupContent::showMaximumWarning(const platform::mvc::Body& data, const PowerUpVO& powerUp,
                                            const UserProxy& user, bool canBuySlot) {
  // The box and its screen are registered once and reused; registration must come before show(),
  // which looks the screen up by id.
  if (!_warning) {
    _warning = std::make_shared<OnlineMaximumWarningBox>();
    _navigator->addScreen(MAXIMUM_WARNING, [this] { return _warning; });
  }
  show(MAXIMUM_WARNING);
  _warning->setData(data);
  _warning->setUser(user);
  _warning->setCanActivate(powerUp, canBuySlot);
}

void OnlinePopupContent::setViewer(LobbyViewer viewer) {
  // The search box gets its copy first, since the next line moves the viewer away.
  _search->setViewer(viewer);
  _lobby->setViewer(std::move(viewer));
}

void OnlinePopupContent::setPlayerList(const std::vector<OnlinePlayerPtr>* list) {
  _search->setPlayerList(list);
}

void OnlinePopupContent::updateFriend(const OnlinePlayerPtr& player) { _search->redrawPlayer(player); }

void OnlinePopupContent::setGameList(const std::vector<platform::backend::EntityPtr>& list) {
  // The lobby receives the address of the caller's list, not a copy made here.
  _lobby->setGameList(&list);
}

void OnlinePopupContent::setRankings(const std::vector<OnlinePlayerPtr>& players, int skip,
                                     std::optional<int> place, int pageSize) {
  // The own id is set ahead of the records so that it is in place when they arrive; without a
  // player it is empty.
  _rankings->setOwnId(_player ? _player->id : "");
  _rankings->setRankings(players, skip, place, pageSize);
}

void OnlinePopupContent::rankingsFailed() { _rankings->rankingsFailed(); }

std::string OnlinePopupContent::activeScreenId() const { return _navigator->activeScreenId(); }

}  // namespace tessilon
