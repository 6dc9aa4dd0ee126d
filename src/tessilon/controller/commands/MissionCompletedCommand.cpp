/*
 * Pays one mission level per run and calls itself through its own notification when the next level
 * is already met. Rewards and cards go out on the way into the nesting, lowest level first, while
 * the completed count is added on the way out.
 */
#include "tessilon/controller/commands/MissionCompletedCommand.h"

#include "platform/mvc/Notification.h"
#include "tessilon/TessilonFacade.h"
#include "tessilon/model/UserProxy.h"
#include "tessilon/model/constants/UserProperties.h"
#include "tessilon/model/constants/notifications/EffectNotifications.h"
#include "tessilon/model/constants/notifications/Notifications.h"
#include "tessilon/model/vo/missions/IMission.h"
#include "tessilon/util/tracker/ITracker.h"

namespace tessilon {

void MissionCompletedCommand::execute(platform::mvc::Notification& notification) {
  BaseCommand::execute(notification);
  auto mission = notification.body().as<IMission>();
  if (!mission) return;
  auto user = TessilonFacade::userProxy();

  // Both values are read before upgrade() moves the mission on, so the log entry and the card
  // describe the level just paid and not the next one.
  const std::int32_t reward = mission->reward();
  const std::int32_t level = mission->level();
  user->addTessilons(reward);
  tracker().logEvent("mission_completed", std::make_shared<platform::mvc::BodyMap>(platform::mvc::BodyMap{
                                              {"mission", mission->id()}, {"level", level}}));
  sendNotification(EffectNotifications::MISSION_COMPLETED,
                   platform::mvc::BodyMap{{"title", mission->title()}, {"level", level}, {"reward", reward}});

  if (!mission->isCompleted()) {
    mission->upgrade();
    user->addMissionLevel(mission->id(), mission->level());
    // The next level may be fulfilled already: pay it now, before this level is counted.
    if (mission->check()) sendNotification(Notifications::MISSION_COMPLETED, mission);
  }
  // Tested afresh instead of as an else branch, because upgrade() or the nested run may have
  // completed the mission. After nesting, each enclosing run reaches this call too, so it can be
  // made more than once for one mission.
  if (mission->isCompleted()) user->retireMission(mission);

  user->addPropertyValue(UserProperties::MISSIONS_COMPLETED, 1);
}

}  // namespace tessilon
