#pragma once

#include <functional>

#include "tessilon/interfaces/IResponder.h"

namespace tessilon {

/// A responder of two optional callbacks; a missing one makes its call do nothing.
class Responder : public IResponder {
 public:
  using Handler = std::function<void(const platform::mvc::Body&)>;

  explicit Responder(Handler resultHandler = {}, Handler faultHandler = {})
      : _resultHandler(std::move(resultHandler)), _faultHandler(std::move(faultHandler)) {}

  void result(const platform::mvc::Body& data) override {
    if (_resultHandler) _resultHandler(data);
  }
  void fault(const platform::mvc::Body& info) override {
    if (_faultHandler) _faultHandler(info);
  }

 private:
  Handler _resultHandler;
  Handler _faultHandler;
};

}  // namespace tessilon
