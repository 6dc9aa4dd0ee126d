#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/mvc/Command.h"

namespace tessilon {

/// The facade's command table: notification name to the factory of its command
/// class, in registration order (60 names, 50 classes). Fixed when the facade is made.
class CommandTable {
 public:
  using Row = std::pair<std::string, platform::mvc::CommandFactory>;
  [[nodiscard]] static const std::vector<Row>& rows();
  /// The class name of each row, in the same order (tests and logs).
  [[nodiscard]] static const std::vector<std::pair<std::string, std::string>>& classNames();
};

}  // namespace tessilon
