/*
 * Packs the local progress into a JSON request, posts it through `JsonServiceCall` and vets the
 * reply before the responder may apply it. The vetting covers the whole reply up front, so one
 * unusable number turns all of it into a fault and nothing is applied in part. The request
 * builders are static and depend only on their arguments, while `execute` adds the wall-clock
 * time.
 */
#include "tessilon/controller/tasks/SyncUserProgressTask.h"

#include <variant>

#include "tessilon/controller/tasks/JsonServiceCall.h"
#include "tessilon/model/constants/ServiceConstants.h"
#include "tessilon/model/constants/UserProperties.h"
#include "tessilon/util/Clocks.h"

namespace tessilon {

namespace {

using platform::mvc::Body;
using platform::mvc::BodyList;
using platform::mvc::BodyMap;

/// Why a reply of code 0 cannot be applied; empty when it can.
std::string checkSuccessReply(const Body& reply) {
  if (!reply["progress"].isMap()) return "no progress object";
  // The key of the first unfit value is put into the log text, as "progress." plus the key.
  if (auto key = UserProgressVO::unfitServerValue(reply["progress"]))
    return "progress." + *key + " out of range";
  const Body levels = reply["missionLevels"];
  // A missing level list is accepted; only something else in its place is refused.
  if (!levels.isNone() && !levels.isList()) return "missionLevels is not a list";
  if (auto items = levels.list()) {
    for (const Body& item : *items) {
      for (const char* member : {"missionid", "level"}) {
        const Body number = item[member];
        // Only a number that does not convert to an int is refused; a member that is missing or
        // not a number passes this check and is left to whoever applies the reply.
        if (number.isNumber() && !number.toInt())
          return std::string("missionLevels.") + member + " out of range";
      }
    }
  }
  return "";
}

}  // namespace

SyncUserProgressTask::SyncUserProgressTask(std::string uuid, std::string accountID,
                                           UserProgressPtr localProgress)
    : _uuid(std::move(uuid)), _accountID(std::move(accountID)), _localProgress(std::move(localProgress)) {}

Body SyncUserProgressTask::progressBody(const UserProgressVO& progress) {
  BodyMap members;
  // The cast is there because `field` is called on a non-const record; the values are only read
  // here, and must stay so, since callers pass a const reference.
  auto& record = const_cast<UserProgressVO&>(progress);
  for (std::string_view key : UserProperties::SYNCHED_KEYS) {
    auto ref = record.field(key);
    // A key in the synched list for which the record has no field is left out of the request.
    if (!ref) continue;
    // The field pointers differ in type, so the visitor copies each value into a Body through
    // whichever type it has.
    std::visit([&](auto* field) { members[std::string(key)] = Body(*field); }, *ref);
  }
  BodyList levels;
  for (const auto& entry : progress.missionLevelEntries()) {
    levels.push_back(BodyMap{{"id", entry.missionId}, {"level", entry.level}});
  }
  // Set after the loop, so these two members replace any value the loop stored under the same
  // keys; "gamesPlayed" therefore always goes out as 0.
  members["missionLevels"] = Body(std::move(levels));
  members["gamesPlayed"] = Body(0);
  return Body(std::move(members));
}

Body SyncUserProgressTask::requestBody(const std::string& uuid, const std::string& accountID,
                                       const UserProgressVO& progress, double timestamp) {
  return BodyMap{{"uuid", uuid},
                 {"accountID", accountID},
                 {"timestamp", timestamp},
                 {"progress", progressBody(progress)}};
}

void SyncUserProgressTask::execute() {
  // Stands in when the task was given no local progress, so the request then carries the values of
  // a default-constructed record.
  const UserProgressVO empty;
  const Body request = requestBody(_uuid, _accountID, _localProgress ? *_localProgress : empty,
                                   static_cast<double>(Clocks::wall().epochMs()));
  JsonServiceCall::post("SyncUserProgressTask", ServiceConstants::SYNC_SERVICE(), request, _responder,
                        checkSuccessReply);
}

}  // namespace tessilon
