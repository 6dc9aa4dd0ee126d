#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/mvc/Body.h"
#include "platform/runtime/ServiceSlot.h"

namespace tessilon {

/// The one log function of the game. It has a master switch that is off, so a
/// call costs a test and nothing else; tests switch it on to check the lines.
///
/// With the switch on, a line is written when its prefix contains one of the
/// filter words (an empty filter passes everything): the message with "{i}"
/// replaced by args[i], behind the time of day "HH:MM:SS.mmm", a tab and the prefix.
class Log {
 public:
  using Sink = std::function<void(const std::string& line)>;

  // logging
  static void log(const std::string& prefix, const std::string& msg,
                  const std::vector<platform::mvc::Body>& args = {});

  /// A line written whatever the switch and the filter say, for what the player's
  /// data depends on (a damaged store set aside, a store that cannot be written).
  static void warn(const std::string& prefix, const std::string& msg,
                   const std::vector<platform::mvc::Body>& args = {});

  // formatting, also used on its own
  /// Replaces every "{i}" by args[i] as text; placeholders beyond args stay.
  [[nodiscard]] static std::string format(const std::string& msg,
                                          const std::vector<platform::mvc::Body>& args);
  /// "HH:MM:SS.mmm" of a time of day in milliseconds since midnight.
  [[nodiscard]] static std::string timeOfDay(std::int64_t msOfDay);

  // switches (tests)
  static void setEnabled(bool enabled);
  [[nodiscard]] static bool enabled();
  static void setFilter(std::vector<std::string> words);
  /// Where lines go; standard error when none is set.
  static void setSink(Sink sink);
  /// Switch off, the filter back to "TRACKER", the default sink.
  static void resetDefaults();
  /// The log's switches for one game lifetime (the defaults), until the scope goes.
  [[nodiscard]] static platform::runtime::ServiceScope make();
};

}  // namespace tessilon
