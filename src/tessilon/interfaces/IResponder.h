#pragma once

#include "platform/mvc/Body.h"

namespace tessilon {

/// How asynchronous work reports: one result or one fault, each with one value.
class IResponder {
 public:
  virtual ~IResponder() = default;
  virtual void result(const platform::mvc::Body& data) = 0;
  virtual void fault(const platform::mvc::Body& info) = 0;
};

}  // namespace tessilon
