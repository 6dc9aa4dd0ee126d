/*
 * Makes a message stamped with the current wall-clock time and lists its fields by name for AMF3.
 */
#include "tessilon/model/messages/MessageVO.h"

#include "platform/amf3/Fields.h"
#include "tessilon/util/Clocks.h"

namespace tessilon {

// The parameters hide the members of the same name, so the moves take from the parameters;
// hasBeenRead and type keep their defaults.
MessageVO::MessageVO(std::string from, std::string subject, std::string body, std::string iconName,
                     std::optional<std::string> data)
    : from(std::move(from)),
      subject(std::move(subject)),
      body(std::move(body)),
      iconName(std::move(iconName)),
      dateCreated(static_cast<double>(Clocks::wall().epochMs())),
      data(std::move(data)) {}

void MessageVO::describe(platform::amf3::Fields& f) {
  f("from", from)("subject", subject)("body", body)("iconName", iconName)("hasBeenRead", hasBeenRead)(
      "dateCreated", dateCreated)("type", type)("data", data);
}

}  // namespace tessilon
