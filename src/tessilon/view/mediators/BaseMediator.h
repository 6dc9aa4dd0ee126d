#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/mvc/Body.h"
#include "platform/mvc/Mediator.h"

namespace tessilon {

class ITracker;
class TessilonProxy;
class GameProxy;
class PlayerProxy;
class BitmapProxy;
class HighscoreProxy;
class UserProxy;

/// Base of every mediator: a table from notification name to handler, the proxy
/// references, the logged pooled send and the message-banner helpers.
///
/// Made in two steps, because a constructor cannot reach the concrete class:
///   auto m = BaseMediator::make<BoardMediator>(view);   // construct + initialize()
///   TessilonFacade::instance().registerMediator(m);
/// initialize() runs initializeNotifications() (the concrete handler table) and
/// then takes the proxy references. The facade reads the interest list once, at
/// registration, so a handler added later is never called.
class BaseMediator : public platform::mvc::Mediator {
 public:
  explicit BaseMediator(std::string mediatorName);

  /// Constructs and initialises a mediator.
  template <class M, class... Args>
  static std::shared_ptr<M> make(Args&&... args) {
    auto mediator = std::make_shared<M>(std::forward<Args>(args)...);
    mediator->initialize();
    return mediator;
  }

  /// Second construction step: handler table, then proxy references. Once only.
  void initialize();

  [[nodiscard]] std::vector<std::string> listNotificationInterests() const override;
  void handleNotification(platform::mvc::Notification& notification) override;
  void onRegister() override;
  void onRemove() override;

  [[nodiscard]] const std::string& getMediatorName() const { return mediatorName(); }

  /// Logs the send (secrets masked) and sends through the facade; works registered or not.
  void sendNotification(const std::string& name, platform::mvc::Body body = {}, std::string type = {});

 protected:
  static constexpr double DEFAULT_MESSAGE_DURATION = 2.5;  ///< seconds

  /// The concrete mediator adds every handler here, each name once.
  virtual void initializeNotifications() {}
  /// A handler called without arguments.
  void addNotificationHandler(const std::string& name, std::function<void()> handler);
  /// A handler called with the body when `applyBody` is true, else with an empty body.
  void addNotificationHandler(const std::string& name,
                              std::function<void(const platform::mvc::Body&)> handler, bool applyBody);

  [[nodiscard]] ITracker& tracker() const;
  void log(const std::string& message, const std::vector<platform::mvc::Body>& parameters = {}) const;

  // message banners on the effects layer
  void showErrorMessageEffect(const std::string& message, double duration = DEFAULT_MESSAGE_DURATION);
  void showInfoMessageEffect(const std::string& message, double duration = DEFAULT_MESSAGE_DURATION);
  void showBusyMessageEffect(const std::string& message);
  void hideBusyMessageEffect();

  // the facade's proxies; shared, not owned
  std::shared_ptr<GameProxy> gameProxy;
  std::shared_ptr<PlayerProxy> playerProxy;
  std::shared_ptr<TessilonProxy> tessilonProxy;
  std::shared_ptr<BitmapProxy> bitmapProxy;
  std::shared_ptr<HighscoreProxy> highscoreProxy;
  std::shared_ptr<UserProxy> userProxy;

  std::string _logPrefix;  ///< "[MEDIATOR] " + name + " - "

 private:
  struct Handler {
    std::function<void(const platform::mvc::Body&)> handlerFunction;
    bool applyBody = false;
  };

  std::map<std::string, Handler> _handlers;
  std::vector<std::string> _notifications;  ///< interest list, in the order handlers were added
  bool _initialized = false;
  bool _tableFixed = false;  ///< no handler is added after initializeNotifications()
};

}  // namespace tessilon
