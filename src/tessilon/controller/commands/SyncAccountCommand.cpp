/*
 * Exchanges the progress gained on the device for the account's totals while play goes on. The
 * execute method copies the local record, raises syncInProgress and starts the task. The reply
 * comes back to applyResult, which replaces the remote totals and has removeSent take the copied
 * amounts out of the live record. Both answer handlers share one Pending, which holds the user
 * proxy weakly, so a reply that outlives the proxy changes nothing.
 */
#include "tessilon/controller/commands/SyncAccountCommand.h"

#include <algorithm>
#include <set>
#include <string_view>
#include <variant>

#include "platform/amf3/Object.h"
#include "tessilon/TessilonFacade.h"
#include "tessilon/controller/tasks/SyncUserProgressTask.h"
#include "tessilon/model/TessilonProxy.h"
#include "tessilon/model/UserProxy.h"
#include "tessilon/model/constants/UserProperties.h"
#include "tessilon/model/constants/notifications/Notifications.h"
#include "tessilon/model/constants/notifications/UserNotifications.h"
#include "tessilon/util/Log.h"
#include "tessilon/util/Responder.h"

namespace tessilon {

namespace {

using P = UserProperties;
constexpr const char* LOG_PREFIX = "[COMMAND] SyncAccountCommand - ";

/// The fields whose merged value is the larger one, or that are flags: the
/// service keeps the highest or the set one, so they hold no amount to subtract.
bool isSummed(std::string_view key) {
  static const std::set<std::string_view> notSummed = {P::LEVEL,
                                                       P::IS_PRO,
                                                       P::POINTS_MULTIPLIER,
                                                       P::FINISH_ROUND_BONUS,
                                                       P::CHANGES_PER_ROUND,
                                                       P::TIME_TIMEATTACK,
                                                       P::HAS_GAMETYPE_EASY,
                                                       P::HAS_GAMETYPE_NORMAL,
                                                       P::HAS_GAMETYPE_HARD,
                                                       P::HAS_GAMETYPE_TIMEATTACK,
                                                       P::MISSION_SLOTS,
                                                       P::HIGHEST_DROP};
  // A key that is not listed counts as summed, so a new synced field that holds a maximum or a
  // flag has to be added to the set, or removeSent would subtract it.
  return !notSummed.contains(key);
}

/// A deep copy of a record (its mission-level entries are shared objects).
UserProgressVO snapshot(const UserProgressVO& progress) {
  UserProgressVO copy = progress;
  // The plain copy points to the same entries as the live record. They are replaced by clones, so
  // that a level raised during the request does not also change the copy it is compared with.
  copy.missionLevels.clear();
  for (const auto& entry : progress.missionLevels) {
    if (entry) copy.missionLevels.push_back(std::make_shared<platform::amf3::Object>(*entry));
  }
  return copy;
}

/// The reply's mission levels as remote entries {missionid, level}; unreadable ones are left out.
std::vector<std::shared_ptr<platform::amf3::Object>> remoteMissionLevels(const platform::mvc::Body& list) {
  std::vector<std::shared_ptr<platform::amf3::Object>> levels;
  if (auto items = list.list()) {
    for (const auto& item : *items) {
      const auto id = item["missionid"].toInt();
      const auto level = item["level"].toInt();
      // Tests for a missing value, not for zero: a level of 0 is kept.
      if (!id || !level) continue;
      auto entry = platform::amf3::Object::make();
      entry->set("missionid", *id);
      entry->set("level", *level);
      levels.push_back(std::move(entry));
    }
  }
  return levels;
}

}  // namespace

void SyncAccountCommand::removeSent(UserProgressVO& local, const UserProgressVO& sent) {
  // A default-built record supplies the values that fields which are not summed fall back to.
  const UserProgressVO cleared;
  for (std::string_view key : P::SYNCHED_KEYS) {
    const auto sentValue = sent.value(key);
    if (!sentValue) continue;
    if (isSummed(key)) {
      // Subtracting instead of resetting keeps later gains: with 30 sent and 50 held now, 20 stay
      // for the next sync.
      local.add(key, -*sentValue);
      continue;
    }
    if (local.value(key) != sentValue) continue;  // raised again meanwhile: stays for the next sync
    auto target = local.field(key);
    // The field method is not const, hence the cast; the record is only read through it. The visit
    // relies on one key giving the same pointer type in both records, as std::get throws on a
    // different one.
    auto source = const_cast<UserProgressVO&>(cleared).field(key);
    std::visit(
        [&](auto* to) {
          using T = std::remove_pointer_t<decltype(to)>;
          *to = *std::get<T*>(*source);
        },
        *target);
  }
  const auto sentLevels = sent.missionLevelEntries();
  std::erase_if(local.missionLevels, [&](const std::shared_ptr<platform::amf3::Object>& entry) {
    if (!entry) return true;
    // Local entries keep the mission under "id", remote ones under "missionid". Both id and level
    // must match: if level 2 was sent and the entry now says 3, it stays.
    const auto id = entry->get("id").asInt();
    const auto level = entry->get("level").asInt();
    return std::any_of(sentLevels.begin(), sentLevels.end(), [&](const UserProgressVO::MissionLevel& s) {
      return id == s.missionId && level == s.level;
    });
  });
}

void SyncAccountCommand::execute(platform::mvc::Notification& notification) {
  BaseCommand::execute(notification);
  auto user = TessilonFacade::userProxy();
  if (!TessilonFacade::tessilonProxy()->isInitialized || user->syncInProgress) return;
  if (!user->localProgress() || !user->remoteProgress()) return;

  auto pending = std::make_shared<Pending>();
  pending->user = user;
  pending->local = user->localProgress();
  // Taken before the task starts, because the live record may grow until the answer comes and only
  // the amounts held now may be subtracted then.
  pending->sent = snapshot(*pending->local);
  pending->accountID = user->account()->accountID;

  // Raised before the task runs: if it were raised afterwards, a task that answers within execute
  // would leave the flag set and block later syncs.
  user->syncInProgress = true;
  auto responder = std::make_shared<Responder>(
      [pending](const platform::mvc::Body& reply) { applyResult(*pending, reply); },
      [pending](const platform::mvc::Body& code) {
        // The local record is not touched here, so a later sync carries these amounts again.
        Log::log(LOG_PREFIX, "sync failed with code {0}", {code});
        if (auto owner = pending->user.lock()) owner->syncInProgress = false;
      });
  auto task = std::make_shared<SyncUserProgressTask>(user->uuid(), pending->accountID, pending->local);
  task->setResponder(responder);
  task->execute();
}

void SyncAccountCommand::applyResult(const Pending& pending, const platform::mvc::Body& reply) {
  auto user = pending.user.lock();
  if (!user) return;
  // Lowered before the profile check, so that a dropped reply does not block the next sync.
  user->syncInProgress = false;
  // the profile the request was for must still be the one on the device
  if (user->localProgress() != pending.local || !user->remoteProgress() ||
      user->account()->accountID != pending.accountID) {
    Log::log(LOG_PREFIX, "reply for a profile no longer on the device dropped");
    return;
  }
  const UserProgressPtr remote = user->remoteProgress();
  remote->updateFromServer(reply["progress"]);
  remote->missionLevels = remoteMissionLevels(reply["missionLevels"]);
  removeSent(*pending.local, pending.sent);
  user->refreshMissions(true);
  user->saveLocalStatistics();

  auto& facade = TessilonFacade::instance();
  // Sent after the merge and the save, so that listeners who read the user proxy find the new
  // totals.
  facade.sendNotification(UserNotifications::TESSILONS_CHANGED, user->tessilons());
  facade.sendNotification(UserNotifications::LEVEL_CHANGED, user->level());
  facade.sendNotification(Notifications::SYNC_ACCOUNT_SUCCESS);
}

}  // namespace tessilon
