/*
 * Posts a task's JSON request and sorts the reply through a fixed series of tests before the
 * responder hears of it: usable reply, code 0, then the caller's own check. Each failed test
 * reports one fault and returns, so a responder gets either one fault or one result.
 */
#include "tessilon/controller/tasks/JsonServiceCall.h"

#include <exception>

#include "tessilon/TessilonFacade.h"
#include "tessilon/util/Log.h"
#include "tessilon/util/WebServiceEnvelope.h"
#include "tessilon/util/tracker/ITracker.h"

namespace tessilon {

void JsonServiceCall::post(const std::string& name, const std::string& url,
                           const platform::mvc::Body& request, std::shared_ptr<IResponder> responder,
                           SuccessCheck check) {
  const std::string prefix = "[TASK] " + name + " - ";
  WebServiceEnvelope::postJson(url, CONTENT_TYPE, request,
                               [name, prefix, responder = std::move(responder),
                                check = std::move(check)](const WebServiceEnvelope::JsonReply& reply) {
                                 // The request has been sent all the same; without a responder the
                                 // reply is dropped without even a log line.
                                 if (!responder) return;
                                 // The order matters: the value is looked at only after a real
                                 // reply, and the code only once the value is known to be a map.
                                 if (reply.status != WebServiceEnvelope::Status::REPLY ||
                                     !reply.value.isMap() || !reply.value["responseCode"].isNumber()) {
                                   Log::log(prefix, "failed: {0}",
                                            {reply.error.empty() ? "reply without a code" : reply.error});
                                   responder->fault(FAILURE);
                                   return;
                                 }
                                 const platform::mvc::Body code = reply.value["responseCode"];
                                 if (code.asDouble() != 0) {
                                   // The service's own code is passed on as it came, so a service
                                   // code of 2 reaches the responder as the same number as
                                   // FAILURE.
                                   responder->fault(code);
                                   return;
                                 }
                                 if (check) {
                                   // The check runs only for replies of code 0; its text goes to
                                   // the log, while the responder just gets FAILURE.
                                   if (const std::string why = check(reply.value); !why.empty()) {
                                     Log::log(prefix, "unreadable reply: {0}", {why});
                                     responder->fault(FAILURE);
                                     return;
                                   }
                                 }
                                 // Only the responder's handling is guarded, and the error is not
                                 // turned into a fault, since the result was already delivered.
                                 try {
                                   responder->result(reply.value);
                                 } catch (const std::exception& error) {
                                   TessilonFacade::tracker().logError(name, error.what());
                                 }
                               });
}

}  // namespace tessilon
