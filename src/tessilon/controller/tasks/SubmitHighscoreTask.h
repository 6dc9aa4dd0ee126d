#pragma once

#include <memory>

#include "tessilon/interfaces/ITask.h"
#include "tessilon/model/vo/HighscoreVO.h"

namespace tessilon {

/// The submit of one slot's pending score; the reply holds the slot's world and
/// weekly records and the records newly won.
///
/// Outcome: `result` with the parsed reply (an XmlReplyVO) when it has a
/// "worldrecord" naming a known slot; else `fault` with the submitted slot (no
/// answer, a reply that does not decipher or parse, or lacks that element). An
/// error raised by the responder's result handling goes to the tracker.
class SubmitHighscoreTask : public ITask {
 public:
  static constexpr const char* CONTENT_TYPE = "text/xml";

  explicit SubmitHighscoreTask(HighscorePtr score) : _score(std::move(score)) {}

  [[nodiscard]] const HighscorePtr& score() const { return _score; }
  void setResponder(std::shared_ptr<IResponder> responder) override { _responder = std::move(responder); }
  void execute() override;

  /// The request document's text: "data" with "info" and the slot's "score".
  [[nodiscard]] std::string requestText() const;

 private:
  HighscorePtr _score;
  std::shared_ptr<IResponder> _responder;
};

}  // namespace tessilon
