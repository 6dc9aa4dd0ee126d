/*
 * Feeds the high score screen and turns a pick on it into the next step. beforeShow fills the
 * rings, shows the records at hand and then starts the online download; the notifications of that
 * download switch the busy message and make the view read the records again. The view reads
 * through a pointer to highscoreProxy, so the records themselves do not pass through this class.
 */
#include "tessilon/view/mediators/popup/HighscoresMediator.h"

#include <any>
#include <vector>

#include "tessilon/model/GameProxy.h"
#include "tessilon/model/HighscoreProxy.h"
#include "tessilon/model/TessilonProxy.h"
#include "tessilon/model/UserProxy.h"
#include "tessilon/model/constants/Constants.h"
#include "tessilon/model/constants/GameType.h"
#include "tessilon/model/constants/notifications/ActionNotifications.h"
#include "tessilon/model/constants/notifications/Notifications.h"
#include "tessilon/model/vo/GameMetaVO.h"
#include "tessilon/model/vo/GameVO.h"
#include "tessilon/model/vo/SystemVO.h"
#include "tessilon/util/RewardsUtil.h"
#include "tessilon/util/gamecenter/IGameCenter.h"
#include "tessilon/util/getString.h"
#include "tessilon/view/events/TessilonEvent.h"

namespace tessilon {

using platform::mvc::Body;

HighscoresMediator::HighscoresMediator(std::shared_ptr<HighscorePopUpContent> content)
    : PopUpContentMediator(NAME, content), _view(std::move(content)) {
  _selectListener = _view->addEventListener(TessilonEvent::POPUP_SELECT,
                                            [this](platform::display::Event& event) { selected(event); });
}

HighscoresMediator::~HighscoresMediator() { _view->removeEventListener(_selectListener); }

void HighscoresMediator::initializeNotifications() {
  // One notification covers the start and the end of loading; the proxy's flag tells which it is,
  // so repeated notifications do no harm.
  addNotificationHandler(Notifications::ONLINE_SCORES_LOADING_CHANGED, [this] {
    if (highscoreProxy->isLoadingOnlineScores()) {
      showBusyMessage(getString("popup.highscore.status.loading"));
    } else {
      hideBusyMessage();
    }
  });
  // the download changed the slots: read the shown one anew, the selection stays
  addNotificationHandler(Notifications::ONLINE_SCORES_LOADING_SUCCESS,
                         [this] { _view->setHighscoreProvider(highscoreProxy.get()); });
}

void HighscoresMediator::beforeShow(const Body& /*data*/) {
  std::vector<std::int32_t> types{GameType::SINGLE_PLAYER, GameType::TIME_ATTACK, GameType::AI_EASY,
                                  GameType::AI_NORMAL,     GameType::AI_HARD,     GameType::DUAL_PLAYER};
  if (Constants::system().onlineGameSupported) types.push_back(GameType::ONLINE);
  WheelItemList typeItems;
  for (auto type : types) {
    // Unsupported types are left out of this ring altogether, so the first flag can be a fixed
    // true. The second still tells locked types from activated ones.
    if (!tessilonProxy->isGameTypeSupported(type)) continue;
    typeItems.push_back(
        std::make_shared<WheelItem>(WheelItem{type, true, userProxy->hasActivatedGameType(type)}));
  }
  _view->setGameTypes(std::move(typeItems));
  WheelItemList modeItems;
  for (std::int32_t mode = 0; mode < 3; ++mode) {
    // If only modes 0 and 2 are supported, the ring gets two items that keep the values 0 and 2,
    // so an item's position is not its mode.
    if (tessilonProxy->isGameModeSupported(mode))
      modeItems.push_back(std::make_shared<WheelItem>(WheelItem{mode, true, true}));
  }
  _view->setGameModes(std::move(modeItems));
  const auto game = gameProxy->vo();
  // The rings are filled before a value is selected in them. Without a match the single player
  // records in mode 0 and deck 0 are selected.
  _view->setSelectedGameType(game ? game->gameType : GameType::SINGLE_PLAYER);
  _view->setSelectedGameMode(game ? game->gameMode : 0);
  _view->setSelectedCoinDeck(game ? game->coinDeck : 0);
  // The provider is set before the download begins, so stored records are visible even if the
  // download fails.
  _view->setHighscoreProvider(highscoreProxy.get());
  highscoreProxy->loadOnlineScore(true);
  _view->setGameCenterAvailable(Constants::system().gameCenter != nullptr);
}

void HighscoresMediator::selected(platform::display::Event& event) {
  const auto* body = std::any_cast<Body>(&event.data());
  const auto meta = body ? body->as<GameMetaVO>() : nullptr;
  // A select event without a GameMetaVO asks for the platform's leaderboard. The id is built from
  // the rings: type 2 and mode 1 give grp.tessilon.2.1. Without a game center nothing happens.
  if (!meta) {
    if (const auto& center = Constants::system().gameCenter) {
      center->showLeaderboardView("grp.tessilon." + std::to_string(_view->selectedGameType()) + "." +
                                  std::to_string(_view->selectedGameMode()));
    }
    return;
  }
  // The pop-up is hidden here only when a match starts. The lobby and the rewards are requested
  // without closing this screen first.
  if (meta->gameType() == GameType::ONLINE) {
    sendNotification(ActionNotifications::DISPLAY_ONLINE_LOBBY,
                     Body(platform::mvc::BodyMap{{"mode", meta->gameMode}}));
  } else if (userProxy->hasActivatedGameType(meta->gameType())) {
    hidePopUp();
    sendNotification(Notifications::CREATE_NEW_GAME, Body(meta));
  } else {
    sendNotification(ActionNotifications::DISPLAY_REWARDS,
                     Body(RewardsUtil::getGameTypePowerUp(meta->gameType())));
  }
}

}  // namespace tessilon
