#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/mvc/Body.h"
#include "platform/mvc/Command.h"

namespace tessilon {

class ITracker;
class IGameCenter;

/// Base of every command: log prefix, tracker, the logged pooled send and the
/// message-banner helpers. Command objects are pooled per notification name, so
/// fields keep the values of the last run; work that completes later must capture
/// what it needs.
class BaseCommand : public platform::mvc::Command {
 public:
  static constexpr double DEFAULT_MESSAGE_DURATION = 2.5;  ///< seconds

  /// `name` is the class name, used in the log prefix.
  explicit BaseCommand(std::string name);

  /// Logs "execute"; overrides call it first.
  void execute(platform::mvc::Notification& notification) override;

  /// Logs the send (secrets masked) and sends through the facade.
  void sendNotification(const std::string& name, platform::mvc::Body body = {}, std::string type = {});

  [[nodiscard]] const std::string& name() const { return _name; }

 protected:
  [[nodiscard]] ITracker& tracker() const;
  [[nodiscard]] std::shared_ptr<IGameCenter> gameCenter() const;
  void log(const std::string& message, const std::vector<platform::mvc::Body>& parameters = {}) const;

  // message banners on the effects layer
  void showErrorMessageEffect(const std::string& message, double duration = DEFAULT_MESSAGE_DURATION);
  void showInfoMessageEffect(const std::string& message, double duration = DEFAULT_MESSAGE_DURATION);
  void showBusyMessageEffect(const std::string& message);
  void hideBusyMessageEffect();

  std::string _name;       ///< class name without namespace
  std::string _logPrefix;  ///< "[COMMAND] " + name + " - "
};

}  // namespace tessilon
