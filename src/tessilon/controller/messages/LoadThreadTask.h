#pragma once

#include <memory>
#include <string>

#include "platform/mvc/Body.h"
#include "tessilon/interfaces/ITask.h"

namespace tessilon {

/// Asks the thread service for the messages of one conversation, named by its
/// two parties. Reports as every JSON service task (JsonServiceCall); a
/// "messages" member that is there must be a list.
///
/// A long conversation comes in pages, the newest first: while a reply names
/// the next page ("more"), the task asks for it ("before"), up to MAX_PAGES,
/// and reports once, with the messages of all pages in one "messages" list. A
/// page that fails fails the whole load.
class LoadThreadTask : public ITask {
 public:
  /// Pages read at most; a server that names ever more pages is not followed further.
  static constexpr int MAX_PAGES = 64;

  LoadThreadTask(std::string sender, std::string receiver, std::string version);

  void setResponder(std::shared_ptr<IResponder> responder) override { _responder = std::move(responder); }
  void execute() override;

  /// The request object: sender, receiver, version (and before, for a later page).
  [[nodiscard]] platform::mvc::Body requestBody(const std::string& before = "") const;

 private:
  std::string _sender;
  std::string _receiver;
  std::string _version;
  std::shared_ptr<IResponder> _responder;

  struct Pages;
  static void loadPage(const std::shared_ptr<Pages>& pages, const std::string& before);
};

}  // namespace tessilon
