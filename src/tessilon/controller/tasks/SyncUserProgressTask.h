#pragma once

#include <memory>
#include <string>

#include "platform/mvc/Body.h"
#include "tessilon/interfaces/ITask.h"
#include "tessilon/model/vo/UserProgressVO.h"

namespace tessilon {

/// The progress sync: posts the local progress record (the changes since the
/// last sync) to the sync service, which answers with the account's totals and
/// mission levels.
///
/// Outcome: `result` with the reply object when its "responseCode" is 0 and it
/// has a "progress" object (and "missionLevels", when present, is a list);
/// `fault` with the code for any other code; `fault(2)` for no answer or a reply
/// that does not decipher, parse or have that form. Nothing is reported after
/// `result`: an error the responder raises then goes to the tracker.
class SyncUserProgressTask : public ITask {
 public:
  static constexpr const char* CONTENT_TYPE = "text/plain";
  static constexpr int FAILURE = 2;

  /// The record is read when execute() builds the request.
  SyncUserProgressTask(std::string uuid, std::string accountID, UserProgressPtr localProgress);

  void setResponder(std::shared_ptr<IResponder> responder) override { _responder = std::move(responder); }
  void execute() override;

  /// The request object: uuid, accountID, timestamp (ms) and every field of the
  /// record under "progress", mission levels as [{id, level}] and gamesPlayed 0.
  [[nodiscard]] static platform::mvc::Body requestBody(const std::string& uuid, const std::string& accountID,
                                                       const UserProgressVO& progress, double timestamp);
  /// The whole progress record as request members (see requestBody).
  [[nodiscard]] static platform::mvc::Body progressBody(const UserProgressVO& progress);

 private:
  std::string _uuid;
  std::string _accountID;
  UserProgressPtr _localProgress;
  std::shared_ptr<IResponder> _responder;
};

}  // namespace tessilon
