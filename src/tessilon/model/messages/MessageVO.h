#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/mvc/Body.h"

namespace tessilon::platform::amf3 {
class Fields;
}

namespace tessilon {

/// One received in-app message; the user record keeps a list of them under "messages".
class MessageVO : public platform::mvc::Record {
 public:
  static constexpr const char* ALIAS = "com.kestrowain.tessilon.model.vo.MessageVO";

  /// `dateCreated` is the wall clock's time now.
  explicit MessageVO(std::string from = "", std::string subject = "", std::string body = "",
                     std::string iconName = "", std::optional<std::string> data = std::nullopt);

  void describe(platform::amf3::Fields& fields);

  std::string from;                 ///< sender
  std::string subject;              ///< subject line
  std::string body;                 ///< message text
  std::string iconName;             ///< icon key
  bool hasBeenRead = false;         ///< read mark
  double dateCreated = 0;           ///< Unix milliseconds when made
  std::int32_t type = 0;            ///< a MessageIdentifier number, 0 plain
  std::optional<std::string> data;  ///< the kind's data as JSON text, or none
};

using MessagePtr = std::shared_ptr<MessageVO>;

}  // namespace tessilon
