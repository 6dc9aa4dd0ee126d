/*
 * Offers the choices for a new match and routes the one picked. beforeShow builds both rings anew
 * from the proxies and preselects the running match's settings; selected receives the choice as a
 * GameMetaVO and closes the screen before sending exactly one notification for it.
 */
#include "tessilon/view/mediators/popup/CreateNewGameMediator.h"

#include <any>

#include "tessilon/model/GameProxy.h"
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
#include "tessilon/view/events/TessilonEvent.h"

namespace tessilon {

using platform::mvc::Body;

// The base class is initialised before _view, so it takes its copy of the pointer before the
// parameter is moved away. Swapping copy and move would leave _view null.
CreateNewGameMediator::CreateNewGameMediator(std::shared_ptr<CreateNewGamePopUpContent> content)
    : PopUpContentMediator(NAME, content), _view(std::move(content)) {
  _selectListener = _view->addEventListener(TessilonEvent::POPUP_SELECT,
                                            [this](platform::display::Event& event) { selected(event); });
}

CreateNewGameMediator::~CreateNewGameMediator() { _view->removeEventListener(_selectListener); }

void CreateNewGameMediator::beforeShow(const Body& /*data*/) {
  std::vector<std::int32_t> types{GameType::SINGLE_PLAYER, GameType::TIME_ATTACK, GameType::AI_EASY,
                                  GameType::AI_NORMAL,     GameType::AI_HARD,     GameType::DUAL_PLAYER};
  // The online type joins the ring only on systems that support it.
  if (Constants::system().onlineGameSupported) types.push_back(GameType::ONLINE);
  WheelItemList typeItems;
  for (auto type : types) {
    // Unsupported types stay in the ring with their first flag false, and locked ones have the
    // second flag false. A type can thus be supported yet locked: true, false.
    typeItems.push_back(std::make_shared<WheelItem>(
        WheelItem{type, tessilonProxy->isGameTypeSupported(type), userProxy->hasActivatedGameType(type)}));
  }
  _view->setGameTypes(std::move(typeItems));
  WheelItemList modeItems;
  // Modes run from 0 to 2 and have no unlocking, so their second flag is fixed at true.
  for (std::int32_t mode = 0; mode < 3; ++mode) {
    modeItems.push_back(
        std::make_shared<WheelItem>(WheelItem{mode, tessilonProxy->isGameModeSupported(mode), true}));
  }
  _view->setGameModes(std::move(modeItems));
  const auto game = gameProxy->vo();
  // Without a match the rings start at the normal computer opponent, mode 0 and deck 0.
  _view->setSelectedGameType(game ? game->gameType : GameType::AI_NORMAL);
  _view->setSelectedGameMode(game ? game->gameMode : 0);
  _view->setSelectedCoinDeck(game ? game->coinDeck : 0);
}

void CreateNewGameMediator::selected(platform::display::Event& event) {
  event.stopPropagation();
  const auto* body = std::any_cast<Body>(&event.data());
  const auto meta = body ? body->as<GameMetaVO>() : nullptr;
  // An event without a GameMetaVO leaves the screen open.
  if (!meta) return;
  hidePopUp();
  if (meta->gameType() == GameType::ONLINE) {
    sendNotification(ActionNotifications::DISPLAY_ONLINE_LOBBY,
                     Body(platform::mvc::BodyMap{{"mode", meta->gameMode}}));
  } else if (userProxy->hasActivatedGameType(meta->gameType())) {
    sendNotification(Notifications::CREATE_NEW_GAME, Body(meta));
  } else {
    sendNotification(ActionNotifications::DISPLAY_REWARDS,
                     Body(RewardsUtil::getGameTypePowerUp(meta->gameType())));
  }
}

}  // namespace tessilon
