/*
 * Writes log lines for the game. log() tests the switch, then the filter, and hands a passing line
 * to warn(), which looks at neither and does the actual writing. warn() joins the time of day, the
 * prefix and the text from format(), and gives the line to the sink or to standard error. Switch,
 * filter, sink and time base live together in one LogState behind a service slot.
 */
#include "tessilon/util/Log.h"

#include <cstdio>
#include <ctime>

#include "tessilon/util/Clocks.h"

namespace tessilon {

namespace {

struct LogState {
  bool enabled = false;
  std::vector<std::string> filter{"TRACKER"};
  Log::Sink sink;
  bool started = false;
  std::int64_t startMsOfDay = 0;  ///< local time of day when the first line was written
  std::int64_t startMonotonic = 0;
};

constinit platform::runtime::ServiceSlot<LogState> logState("the log");

LogState& state() { return logState.get(); }

constexpr std::int64_t MS_PER_DAY = 24LL * 3600 * 1000;

// The remainder supplies the milliseconds that std::tm lacks: local 01:02:03 with an epoch value
// ending in 045 gives 3723045.
std::int64_t localMsOfDay(std::int64_t epochMs) {
  std::time_t seconds = static_cast<std::time_t>(epochMs / 1000);
  std::tm local{};
  localtime_r(&seconds, &local);
  return ((local.tm_hour * 60LL + local.tm_min) * 60 + local.tm_sec) * 1000 + epochMs % 1000;
}

}  // namespace

void Log::log(const std::string& prefix, const std::string& msg,
              const std::vector<platform::mvc::Body>& args) {
  auto& s = state();
  if (!s.enabled) return;
  if (!s.filter.empty()) {
    bool pass = false;
    // A word may stand anywhere in the prefix, and one match is enough.
    for (const auto& word : s.filter) pass = pass || prefix.find(word) != std::string::npos;
    if (!pass) return;
  }
  warn(prefix, msg, args);
}

void Log::warn(const std::string& prefix, const std::string& msg,
               const std::vector<platform::mvc::Body>& args) {
  auto& s = state();
  // The wall clock is read once; later lines add the monotonic time since then.
  if (!s.started) {
    s.started = true;
    s.startMsOfDay = localMsOfDay(Clocks::wall().epochMs());
    s.startMonotonic = Clocks::monotonic().nowMs();
  }
  // The remainder wraps the clock at midnight: a start at 86399500 plus 1000 ms elapsed gives 500,
  // shown as 00:00:00.500.
  const std::int64_t now = (s.startMsOfDay + Clocks::monotonic().nowMs() - s.startMonotonic) % MS_PER_DAY;
  const std::string line = timeOfDay(now) + "\t" + prefix + format(msg, args);
  if (s.sink) {
    s.sink(line);
  } else {
    std::fprintf(stderr, "%s\n", line.c_str());
  }
}

std::string Log::format(const std::string& msg, const std::vector<platform::mvc::Body>& args) {
  // one pass from left to right: a value that holds "{1}" (a player's name) stays as it is
  std::string out;
  out.reserve(msg.size());
  std::size_t i = 0;
  while (i < msg.size()) {
    if (msg[i] == '{') {
      // Reads at most four digits, so std::stoul below cannot overflow. "{12345}" stops before the
      // 5, finds no closing brace there and is copied as plain text, as is "{}".
      std::size_t end = i + 1;
      while (end < msg.size() && end - i <= 4 && msg[end] >= '0' && msg[end] <= '9') ++end;
      if (end > i + 1 && end < msg.size() && msg[end] == '}') {
        const auto index = static_cast<std::size_t>(std::stoul(msg.substr(i + 1, end - i - 1)));
        if (index < args.size()) {
          out += args[index].toString();
          i = end + 1;
          continue;
        }
      }
    }
    out += msg[i++];
  }
  return out;
}

std::string Log::timeOfDay(std::int64_t msOfDay) {
  // Brings negative values into the day too: -1 becomes 86399999, or 23:59:59.999.
  msOfDay = ((msOfDay % MS_PER_DAY) + MS_PER_DAY) % MS_PER_DAY;
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d.%03d", static_cast<int>(msOfDay / 3600000),
                static_cast<int>(msOfDay / 60000 % 60), static_cast<int>(msOfDay / 1000 % 60),
                static_cast<int>(msOfDay % 1000));
  return text;
}

void Log::setEnabled(bool enabled) { state().enabled = enabled; }
bool Log::enabled() { return state().enabled; }
void Log::setFilter(std::vector<std::string> words) { state().filter = std::move(words); }
void Log::setSink(Sink sink) { state().sink = std::move(sink); }
// Also clears `started`, so the next line reads the wall clock again.
void Log::resetDefaults() { state() = LogState{}; }

platform::runtime::ServiceScope Log::make() { return logState.open(); }

}  // namespace tessilon
