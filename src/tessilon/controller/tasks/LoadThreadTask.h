#pragma once

#include <memory>
#include <string>

#include "platform/mvc/Body.h"
#include "tessilon/interfaces/ITask.h"

namespace tessilon {

/// Asks the thread service for the messages of one conversation, named by its
/// two parties. Reports as every JSON service task (JsonServiceCall); a
/// "messages" member that is there must be a list.
class LoadThreadTask : public ITask {
 public:
  LoadThreadTask(std::string sender, std::string receiver, std::string version);

  void setResponder(std::shared_ptr<IResponder> responder) override { _responder = std::move(responder); }
  void execute() override;

  /// The request object: sender, receiver, version.
  [[nodiscard]] platform::mvc::Body requestBody() const;

 private:
  std::string _sender;
  std::string _receiver;
  std::string _version;
  std::shared_ptr<IResponder> _responder;
};

}  // namespace tessilon
