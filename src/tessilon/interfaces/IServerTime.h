#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace tessilon {

/// The game backend's clock: answers once, later, with its current time or a failure.
class IServerTime {
 public:
  using ResultHandler = std::function<void(std::int64_t epochMs)>;
  using ErrorHandler = std::function<void(const std::string& message, int code)>;

  virtual ~IServerTime() = default;
  virtual void requestServerTime(ResultHandler onResult, ErrorHandler onError) = 0;
};

}  // namespace tessilon
