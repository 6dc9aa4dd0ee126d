/*
 * Builds the JSON request for the threads service and posts it through JsonServiceCall, together
 * with a check that judges the reply. The check answers with an empty text for a usable reply and
 * with a reason for any other. The task passes on the responder it holds when execute runs, so
 * setResponder has to come first.
 */
#include "tessilon/controller/messages/RetrieveMessagesTask.h"

#include <cmath>

#include "tessilon/controller/tasks/JsonServiceCall.h"
#include "tessilon/model/constants/ServiceConstants.h"

namespace tessilon {

namespace {

using platform::mvc::Body;

/// A count the badge can hold: missing or null counts 0.
bool isCount(const Body& value, bool optional) {
  if (optional && value.isNone()) return true;
  if (!value.isNumber()) return false;
  const double number = value.asDouble();
  // Whole numbers from 0 to 1e9 pass, a range that fits a 32-bit integer: 3.0 is a count; 2.5, -1,
  // NaN and infinity are not.
  return std::isfinite(number) && number == std::floor(number) && number >= 0 && number <= 1e9;
}

bool isTextOrMissing(const Body& value) { return value.isNone() || value.isString(); }

/// Why a threads reply cannot be used; empty when it can.
std::string checkThreads(const Body& reply) {
  const Body threads = reply["threads"];
  // A reply without threads is usable; one with threads of another kind is not.
  if (threads.isNone()) return "";
  if (!threads.isList()) return "threads is not a list";
  for (const Body& thread : *threads.list()) {
    if (!thread.isMap()) return "a thread is not an object";
    // The message count must be there, while unread may be missing or null.
    if (!isCount(thread["nummessages"], false) || !isCount(thread["unread"], true))
      return "a count out of range";
    for (const char* key : {"receiver", "sender", "senderid", "sendername"}) {
      if (!isTextOrMissing(thread[key])) return std::string(key) + " is not a text";
    }
  }
  return "";
}

}  // namespace

RetrieveMessagesTask::RetrieveMessagesTask(std::string uuid, std::string accountID, double lastTimestamp,
                                           std::string locale, std::string version)
    : _uuid(std::move(uuid)),
      _accountID(std::move(accountID)),
      _lastTimestamp(lastTimestamp),
      _locale(std::move(locale)),
      _version(std::move(version)) {}

platform::mvc::Body RetrieveMessagesTask::requestBody() const {
  return platform::mvc::BodyMap{{"uuid", _uuid},
                                {"accountID", _accountID},
                                {"lastTimestamp", _lastTimestamp},
                                {"locale", _locale},
                                {"version", _version}};
}

void RetrieveMessagesTask::execute() {
  JsonServiceCall::post("RetrieveMessagesTask", ServiceConstants::THREADS_SERVICE(), requestBody(),
                        _responder, checkThreads);
}

}  // namespace tessilon
