#pragma once

#include <memory>
#include <string>

#include "platform/mvc/Body.h"
#include "tessilon/interfaces/ITask.h"

namespace tessilon {

/// Asks the threads service for the player's conversations with their message
/// and unread counts. Reports as every JSON service task (JsonServiceCall); a
/// reply whose "threads" is not a list of objects with whole, non-negative counts
/// and text ids is unreadable.
class RetrieveMessagesTask : public ITask {
 public:
  RetrieveMessagesTask(std::string uuid, std::string accountID, double lastTimestamp, std::string locale,
                       std::string version);

  void setResponder(std::shared_ptr<IResponder> responder) override { _responder = std::move(responder); }
  void execute() override;

  /// The request object: uuid, accountID, lastTimestamp (ms), locale, version.
  [[nodiscard]] platform::mvc::Body requestBody() const;

 private:
  std::string _uuid;
  std::string _accountID;
  double _lastTimestamp;
  std::string _locale;
  std::string _version;
  std::shared_ptr<IResponder> _responder;
};

}  // namespace tessilon
