#pragma once

#include <memory>

#include "tessilon/interfaces/IResponder.h"

namespace tessilon {

/// A one-shot asynchronous call: execute() sends it, and the outcome arrives
/// later, once, as result or fault on the responder (on the application thread).
class ITask {
 public:
  virtual ~ITask() = default;
  virtual void setResponder(std::shared_ptr<IResponder> responder) = 0;
  virtual void execute() = 0;
};

}  // namespace tessilon
