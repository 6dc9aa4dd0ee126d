/*
 * Stores a score locally first and then submits it, so the score is kept whatever the network
 * does. execute() updates the slot and starts the task; its responder later calls onResult() or
 * onFault(). The shared Save object carries the slot and the new-record flag from one step to the
 * other, and onResult() falls back to onFault() when the reply names no slot.
 */
#include "tessilon/controller/commands/SaveHighscoreCommand.h"

#include "tessilon/TessilonFacade.h"
#include "tessilon/controller/tasks/SubmitHighscoreTask.h"
#include "tessilon/model/GameProxy.h"
#include "tessilon/model/HighscoreProxy.h"
#include "tessilon/model/constants/Constants.h"
#include "tessilon/model/constants/notifications/EffectNotifications.h"
#include "tessilon/model/constants/notifications/Notifications.h"
#include "tessilon/model/vo/XmlReplyVO.h"
#include "tessilon/util/Responder.h"
#include "tessilon/util/getString.h"
#include "tessilon/util/highscore/HighscoreUtil.h"
#include "tessilon/util/highscore/IHighscoreReceiver.h"

namespace tessilon {

void SaveHighscoreCommand::execute(platform::mvc::Notification& notification) {
  BaseCommand::execute(notification);
  const HighscoreEntryPtr entry = notification.body().as<HighscoreEntryVO>();
  if (!entry) return;
  auto save = std::make_shared<Save>();
  auto game = TessilonFacade::gameProxy();
  auto highscores = TessilonFacade::highscoreProxy();
  save->slot = highscores->getHighscore(game->gameType(), game->gameMode(), game->coinDeck());
  const HighscorePtr& slot = save->slot;

  // The pending score and the device record are judged separately. With 300 points pending, an
  // entry of 250 leaves the pending score alone, yet still becomes the device record if that
  // stands at 200. Ties replace neither.
  if (!slot->syncRecord || slot->syncRecord->points < entry->points) slot->syncRecord = entry;
  highscores->setLastUsedName(entry->name);
  if (entry->points > slot->localRecord->points) {
    slot->localRecord = entry;
    save->newRecord = true;
    sendNotification(EffectNotifications::NEW_LOCAL_RECORD_EFFECT, slot);
  }
  // Saved before the submission starts, so the pending score is already stored if no reply ever
  // arrives.
  highscores->saveLocalScore();
  for (const auto& receiver : Constants::system().highscoreReceivers) {
    if (receiver) receiver->saveHighscore(slot);
  }

  // The responder holds a strong reference, which keeps this command alive until the reply. The
  // lock gives null when no shared_ptr owns the command, and the callbacks then do nothing.
  std::shared_ptr<SaveHighscoreCommand> self = weak_from_this().lock();
  auto responder = std::make_shared<Responder>(
      [self, save](const platform::mvc::Body& data) {
        if (self) self->onResult(save, data);
      },
      [self, save](const platform::mvc::Body&) {
        if (self) self->onFault(save);
      });
  auto task = std::make_shared<SubmitHighscoreTask>(slot);
  task->setResponder(responder);
  task->execute();
}

void SaveHighscoreCommand::onResult(const std::shared_ptr<Save>& save, const platform::mvc::Body& data) {
  const XmlReplyPtr reply = data.as<XmlReplyVO>();
  // A missing reply becomes an empty node. pugixml lets child() be called on one and returns
  // another empty node, so no further null tests are needed before the key is read.
  const pugi::xml_node root = reply ? reply->root() : pugi::xml_node();
  const pugi::xml_node world = root.child("worldrecord");
  const auto key = HighscoreUtil::readSlotKey(world);
  if (!key) {
    onFault(save);
    return;
  }
  auto highscores = TessilonFacade::highscoreProxy();
  // The slot comes from the key in the reply and not from save->slot, so the records land in the
  // slot the server names.
  HighscorePtr slot = highscores->getHighscore(key->gameType, key->gameMode, key->coinDeck);
  HighscoreUtil::readRecord(world, *slot->worldRecord);
  HighscoreUtil::readRecord(root.child("weeklyrecord"), *slot->weeklyRecord);
  // Cleared before the table is saved, so the stored copy no longer lists the score as pending.
  slot->syncRecord = nullptr;
  highscores->saveLocalScore();
  sendNotification(Notifications::SAVE_HIGHSCORE_SUCCESS, slot);

  // Each entry names its own slot, so one reply can announce records in several. Entries without a
  // readable key are skipped.
  for (const pugi::xml_node entry : root.child("newworldrecords").children("entry")) {
    if (const auto named = HighscoreUtil::readSlotKey(entry)) {
      sendNotification(EffectNotifications::NEW_WORLD_RECORD_EFFECT,
                       highscores->getHighscore(named->gameType, named->gameMode, named->coinDeck));
      save->newRecord = true;
    }
  }
  for (const pugi::xml_node entry : root.child("newweeklyrecords").children("entry")) {
    if (const auto named = HighscoreUtil::readSlotKey(entry)) {
      sendNotification(EffectNotifications::NEW_WEEKLY_RECORD_EFFECT,
                       highscores->getHighscore(named->gameType, named->gameMode, named->coinDeck));
      save->newRecord = true;
    }
  }
  // The flag may already have been set in execute() by a device record, so the message appears
  // only when no record of any kind was set.
  if (!save->newRecord) showErrorMessageEffect(getString("error.nonewhighscore"), NO_NEW_RECORD_DURATION);
}

// Leaves syncRecord untouched, which is what keeps the score pending. The slot comes from the save
// because a failure may bring no usable reply.
void SaveHighscoreCommand::onFault(const std::shared_ptr<Save>& save) {
  sendNotification(Notifications::SAVE_HIGHSCORE_FAILURE, save->slot);
  sendNotification(EffectNotifications::HIGHSCORE_SAVE_NOT_AVAILABLE_EFFECT);
}

}  // namespace tessilon
