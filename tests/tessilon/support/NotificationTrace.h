/*
 * A mediator that subscribes to the names it is given and appends the name and body of each
 * delivery to `entries`. A test calls listen() before the action it watches, then reads the names
 * in order or counts one of them. clear() empties the record between two steps while the trace
 * stays registered.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/mvc/Mediator.h"
#include "tessilon/TessilonFacade.h"

namespace tessilon::test {

/// Records, in order, every notification of the given names that the facade delivers.
class NotificationTrace : public platform::mvc::Mediator {
 public:
  struct Entry {
    std::string name;
    platform::mvc::Body body;
  };

  /// Registers a trace on the facade under a fresh name.
  static std::shared_ptr<NotificationTrace> listen(std::vector<std::string> names) {
    static int counter = 0;
    // The counter lives as long as the process, so the first trace is "trace1" and the next
    // "trace2": two traces on one facade never share a mediator name.
    auto trace = std::make_shared<NotificationTrace>("trace" + std::to_string(++counter), std::move(names));
    TessilonFacade::instance().registerMediator(trace);
    return trace;
  }

  NotificationTrace(std::string name, std::vector<std::string> names)
      : Mediator(std::move(name)), _names(std::move(names)) {}

  [[nodiscard]] std::vector<std::string> listNotificationInterests() const override { return _names; }
  void handleNotification(platform::mvc::Notification& n) override {
    entries.push_back({n.name(), n.body()});
  }

  [[nodiscard]] std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& e : entries) out.push_back(e.name);
    return out;
  }
  [[nodiscard]] int count(const std::string& name) const {
    int n = 0;
    for (const auto& e : entries) n += e.name == name;
    return n;
  }
  void clear() { entries.clear(); }

  std::vector<Entry> entries;

 private:
  std::vector<std::string> _names;
};

}  // namespace tessilon::test
