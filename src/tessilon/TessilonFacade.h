#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/mvc/Facade.h"
#include "platform/mvc/Notification.h"
#include "platform/runtime/ServiceSlot.h"

namespace tessilon::platform::display {
class Stage;
}

namespace tessilon {

class Controller;
class ITracker;
class TessilonProxy;
class GameProxy;
class PlayerProxy;
class BitmapProxy;
class HighscoreProxy;
class UserProxy;
class OnlineProxy;

/// The one facade: owns the seven proxies, the command table and the pooled
/// notifications, and is the single road of every send.
///
/// Delivery: a notification reaches its command first (the command table is
/// registered before any mediator exists), then the mediators that listen to it
/// in registration order. A send during a delivery is delivered completely before
/// the sender goes on.
///
/// Notification objects are pooled: a send takes the last pooled object (or makes
/// one), delivers it, and afterwards puts it back while the pool holds fewer than
/// 10 objects, unless its name begins with "ONLINE_" (online commands keep theirs
/// beyond the delivery; see deliveringNotification()). A send that throws puts
/// nothing back.
class TessilonFacade : public platform::mvc::Facade {
 public:
  static constexpr std::size_t NOTIFICATION_POOL_SIZE = 10;
  static constexpr const char* NEVER_POOLED_PREFIX = "ONLINE_";

  /// Notification name to the factory of its command, in registration order.
  using CommandRows = std::vector<std::pair<std::string, platform::mvc::CommandFactory>>;

  ~TessilonFacade() override;

  /// The facade; the first call makes it and registers proxies and commands.
  static TessilonFacade& instance();
  /// Tests only: destroys the facade, so the next instance() makes a fresh one
  /// with fresh proxies, command pool and notification pool. Never called by the game.
  static void resetForTests();
  /// The command table every facade made from now on registers. The controller layer
  /// owns the table and the game lifetime installs it after make(), before the first instance();
  /// without one a facade runs no commands.
  static void setCommandTable(std::function<const CommandRows&()> table);
  /// Where one game lifetime keeps the facade (made on first instance(), after the
  /// backend and stores that lifetime installs); the scope destroys it.
  [[nodiscard]] static platform::runtime::ServiceScope make();

  // proxies (each makes the facade when needed)
  static std::shared_ptr<TessilonProxy> tessilonProxy();
  static std::shared_ptr<GameProxy> gameProxy();
  static std::shared_ptr<PlayerProxy> playerProxy();
  static std::shared_ptr<BitmapProxy> bitmapProxy();
  static std::shared_ptr<HighscoreProxy> highscoreProxy();
  static std::shared_ptr<UserProxy> userProxy();
  static std::shared_ptr<OnlineProxy> onlineProxy();

  /// The analytics tracker of the configuration; an inert one while none is set.
  static ITracker& tracker();

  /// Called once when the assets are loaded: keeps the stage, sends "START_UP" with the
  /// root view (an ITessilon) as its body.
  void startUp(platform::mvc::Body rootView, std::shared_ptr<platform::display::Stage> stage);

  void sendNotification(const std::string& name, platform::mvc::Body body = {},
                        std::string type = {}) override;

  /// The notification being delivered (innermost), kept alive for whoever holds it; null outside a delivery.
  [[nodiscard]] std::shared_ptr<platform::mvc::Notification> deliveringNotification() const;

  [[nodiscard]] Controller& controller() { return *_controller; }
  /// The idle notification objects, last one taken first (tests).
  [[nodiscard]] const std::vector<std::shared_ptr<platform::mvc::Notification>>& notificationPool() const {
    return _notificationBuffer;
  }

 protected:
  void initializeModel() override;
  void initializeController() override;
  void executeCommand(platform::mvc::Notification& notification) override;

 private:
  TessilonFacade() = default;

  template <class P>
  std::shared_ptr<P> registerTyped();

  std::unique_ptr<Controller> _controller;
  std::vector<std::shared_ptr<platform::mvc::Notification>> _notificationBuffer;  ///< the pool, LIFO
  std::vector<std::shared_ptr<platform::mvc::Notification>> _delivering;          ///< nested deliveries
  std::shared_ptr<TessilonProxy> _tessilonProxy;
  std::shared_ptr<GameProxy> _gameProxy;
  std::shared_ptr<PlayerProxy> _playerProxy;
  std::shared_ptr<BitmapProxy> _bitmapProxy;
  std::shared_ptr<HighscoreProxy> _highscoreProxy;
  std::shared_ptr<UserProxy> _userProxy;
  std::shared_ptr<OnlineProxy> _onlineProxy;
};

}  // namespace tessilon
