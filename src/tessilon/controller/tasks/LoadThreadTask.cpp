/*
 * Sends the two parties and the version to the thread service through `JsonServiceCall`, adding a
 * check on the shape of "messages".
 */
#include "tessilon/controller/tasks/LoadThreadTask.h"

#include "tessilon/controller/tasks/JsonServiceCall.h"
#include "tessilon/model/constants/ServiceConstants.h"

namespace tessilon {

LoadThreadTask::LoadThreadTask(std::string sender, std::string receiver, std::string version)
    : _sender(std::move(sender)), _receiver(std::move(receiver)), _version(std::move(version)) {}

platform::mvc::Body LoadThreadTask::requestBody() const {
  return platform::mvc::BodyMap{{"sender", _sender}, {"receiver", _receiver}, {"version", _version}};
}

void LoadThreadTask::execute() {
  JsonServiceCall::post("LoadThreadTask", ServiceConstants::THREAD_SERVICE(), requestBody(), _responder,
                        [](const platform::mvc::Body& reply) -> std::string {
                          // A reply without "messages" passes and reaches the responder as a
                          // result, so the responder must cope with its absence; a string or a map
                          // there ends as a fault.
                          const auto messages = reply["messages"];
                          return messages.isNone() || messages.isList() ? "" : "messages is not a list";
                        });
}

}  // namespace tessilon
