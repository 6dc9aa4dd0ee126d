#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/mvc/Body.h"
#include "tessilon/interfaces/IResponder.h"

namespace tessilon {

/// How every JSON service task reports a reply: `result` with the reply object
/// when its "responseCode" is 0 (and the success check, when given, finds nothing
/// wrong), `fault` with the code for any other code, `fault(2)` for no answer or a
/// reply that does not decipher, parse, carry a numeric code or pass the check.
/// Nothing is reported after `result`: an error the responder raises then goes to
/// the tracker. Without a responder nothing is reported.
class JsonServiceCall {
 public:
  static constexpr const char* CONTENT_TYPE = "text/plain";
  static constexpr int FAILURE = 2;

  /// Why a reply of code 0 cannot be used; empty when it can.
  using SuccessCheck = std::function<std::string(const platform::mvc::Body& reply)>;

  /// Posts `request` to `url` in the envelope; `name` names the task in logs.
  static void post(const std::string& name, const std::string& url, const platform::mvc::Body& request,
                   std::shared_ptr<IResponder> responder, SuccessCheck check = {});
};

}  // namespace tessilon
