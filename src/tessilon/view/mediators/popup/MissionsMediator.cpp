/*
 * Links the missions screen with the user record in both directions. Showing the screen, and each
 * mission update after that, copies the missions and slot numbers from userProxy into the view. In
 * return, the view reports everything through one select event, and selected() tells the cases
 * apart by the type of the body it carries.
 */
#include "tessilon/view/mediators/popup/MissionsMediator.h"

#include <any>

#include "tessilon/TessilonFacade.h"
#include "tessilon/model/UserProxy.h"
#include "tessilon/model/constants/notifications/ActionNotifications.h"
#include "tessilon/model/constants/notifications/Notifications.h"
#include "tessilon/model/vo/PowerUpVO.h"
#include "tessilon/util/RewardsUtil.h"
#include "tessilon/util/getString.h"
#include "tessilon/view/events/TessilonEvent.h"
#include "tessilon/view/tutorial/TutorialMediatorMissionsHowTo.h"

namespace tessilon {

using platform::mvc::Body;

// The base is initialised first and takes a copy of the pointer; only then is content moved into
// _view.
MissionsMediator::MissionsMediator(std::shared_ptr<IAchievementsPopUpContent> content)
    : PopUpContentMediator(NAME, content), _view(std::move(content)) {
  _selectListener = _view->addEventListener(TessilonEvent::POPUP_SELECT,
                                            [this](platform::display::Event& event) { selected(event); });
}

// The listener captures this, so it must go before the mediator does; the shared view may live on.
MissionsMediator::~MissionsMediator() { _view->removeEventListener(_selectListener); }

void MissionsMediator::initializeNotifications() {
  addNotificationHandler(
      Notifications::UPDATE_MISSIONS_VIEW,
      [this](const Body& body) {
        // true: only the toggled mission changed, so the order stays
        if (!body.asBool()) _view->setMissions(userProxy->missions());
        // Toggling a mission alters how many are active, so the numbers are set again even when
        // the list is kept.
        _view->setNumActiveMissions(userProxy->numActiveMissions());
        _view->setNumMissionSlots(userProxy->missionSlots());
        _view->update();
      },
      true);
}

void MissionsMediator::beforeShow(const Body& /*data*/) {
  _view->setMissions(userProxy->missions());
  _view->setNumActiveMissions(userProxy->numActiveMissions());
  _view->setNumMissionSlots(userProxy->missionSlots());
  _view->setWarnInactiveMissions(userProxy->warnInactiveMissions());
  _view->update();
  // The flag is stored before the explanation starts, so later shows skip it.
  if (!userProxy->hasSeenMissionHowTo()) {
    userProxy->setHasSeenMissionHowTo(true);
    TutorialMediatorMissionsHowTo::start();
  }
}

void MissionsMediator::selected(platform::display::Event& event) {
  event.stopPropagation();
  // The pointer form of any_cast gives null for foreign data, which is treated like an empty body:
  // a request for a slot.
  const auto* body = std::any_cast<Body>(&event.data());
  if (!body || body->isNone()) {
    buyMissionSlot();
  } else if (auto mission = body->as<IMission>()) {
    sendNotification(ActionNotifications::TOGGLE_MISSION, Body(mission));
  } else if (body->isBool()) {
    userProxy->setWarnInactiveMissions(body->asBool());
  }
}

void MissionsMediator::buyMissionSlot() {
  // Slots are looked up by number: a player with 3 asks for the 4th. No item means there is no
  // further slot to sell.
  const auto item = RewardsUtil::getMissionSlot(userProxy->missionSlots() + 1);
  if (!item) {
    showErrorMessageEffect(getString("error.missions.maximum"), ERROR_SECONDS);
  } else if (item->costs <= userProxy->tessilons()) {
    sendNotification(Notifications::ASK_FOR_POWERUP_USAGE, Body(item));
  } else {
    // the purchase command answers with the price it misses
    sendNotification(item->purchaseNotification, Body(item));
  }
}

}  // namespace tessilon
