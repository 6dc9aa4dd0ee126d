#pragma once

#include <memory>
#include <vector>

#include "tessilon/interfaces/ITask.h"
#include "tessilon/model/vo/HighscoreVO.h"

namespace tessilon {

/// The high-score load: posts the pending scores of the standard-deck slots and
/// gets back the world and weekly records, the newly won records and the
/// unredeemed weekly records.
///
/// Outcome: `result` with the parsed reply (an XmlReplyVO); `fault` with the
/// transport error's kind as a number, or -1 for a reply that does not decipher
/// or parse. Once `result` has been called nothing else is reported: an error
/// raised by the responder then goes to the tracker, never back as a fault.
class LoadHighscoreTask : public ITask {
 public:
  static constexpr const char* CONTENT_TYPE = "text/plain";
  static constexpr int UNREADABLE_REPLY = -1;

  explicit LoadHighscoreTask(std::vector<HighscorePtr> localHighscore);

  void setResponder(std::shared_ptr<IResponder> responder) override { _responder = std::move(responder); }
  void execute() override;

  /// The request document's text: "data" with "info" and "scores", one "score"
  /// per slot with a pending score ("scores" is there also when empty).
  [[nodiscard]] std::string requestText() const;

 private:
  std::vector<HighscorePtr> _slots;
  std::shared_ptr<IResponder> _responder;
};

}  // namespace tessilon
