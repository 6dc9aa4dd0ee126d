#pragma once

#include <functional>
#include <memory>

#include "platform/mvc/Body.h"

namespace tessilon {

/// A function of one Boolean carried in a notification body: called once with
/// true when an online match has been dealt with, with false when a backend step
/// failed.
class OnlineCallbackVO : public platform::mvc::Record {
 public:
  explicit OnlineCallbackVO(std::function<void(bool)> call) : _call(std::move(call)) {}
  /// Calls the function once; later calls do nothing.
  void operator()(bool done) {
    auto call = std::move(_call);
    _call = nullptr;
    if (call) call(done);
  }

 private:
  std::function<void(bool)> _call;
};

using OnlineCallbackPtr = std::shared_ptr<OnlineCallbackVO>;

}  // namespace tessilon
