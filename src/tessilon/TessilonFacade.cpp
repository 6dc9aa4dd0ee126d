/*
 * Keeps the facade in a slot that lives as long as one game lifetime, builds it on first use and
 * routes its sends through a pool of reusable notification objects. The slot has to be opened with
 * make() before the command table is installed or the facade requested. The first instance() then
 * creates the proxies, and the controller takes its commands from the installed table. Each send
 * takes an object from the pool, tracks it on a delivery stack while observers run, and may return
 * it afterwards.
 */
#include "tessilon/TessilonFacade.h"

#include <functional>
#include <utility>

#include "platform/runtime/Clock.h"
#include "tessilon/Controller.h"
#include "tessilon/model/BitmapProxy.h"
#include "tessilon/model/GameProxy.h"
#include "tessilon/model/HighscoreProxy.h"
#include "tessilon/model/PlayerProxy.h"
#include "tessilon/model/TessilonProxy.h"
#include "tessilon/model/UserProxy.h"
#include "tessilon/model/constants/Constants.h"
#include "tessilon/model/constants/notifications/Notifications.h"
#include "tessilon/model/online/OnlineProxy.h"
#include "tessilon/model/vo/AccountVO.h"
#include "tessilon/util/Log.h"
#include "tessilon/util/tracker/BackendTracker.h"

namespace tessilon {

namespace {

struct Held {
  std::unique_ptr<TessilonFacade> facade;
  /// answers tracker() while the configuration has none
  BackendTracker inert{"", "", nullptr, std::make_shared<platform::runtime::ManualClock>()};
  std::function<const TessilonFacade::CommandRows&()> commandTable;  ///< the controller's, installed
};

// constinit guarantees constant initialization, so the slot does not depend on the order in which
// other files' globals are constructed.
constinit platform::runtime::ServiceSlot<Held> held("the facade");

std::unique_ptr<TessilonFacade>& holder() { return held.get().facade; }

std::function<const TessilonFacade::CommandRows&()>& commandTable() { return held.get().commandTable; }

// Looks for the prefix at position 0 only: "ONLINE_X" is not pooled, "MY_ONLINE_X" is. An empty
// name is not pooled either.
bool isPooled(const std::string& name) {
  return !name.empty() && name.rfind(TessilonFacade::NEVER_POOLED_PREFIX, 0) != 0;
}

}  // namespace

// Defined here because destroying the unique_ptr needs the complete Controller type, which the
// header only forward-declares.
TessilonFacade::~TessilonFacade() = default;

TessilonFacade& TessilonFacade::instance() {
  auto& facade = holder();
  if (!facade) {
    // Stored before initialize() runs, so a proxy or command factory that calls instance() during
    // set-up gets this object instead of starting a second one.
    facade.reset(new TessilonFacade());
    facade->initialize();
  }
  return *facade;
}

// Only the facade goes; the installed command table stays in the slot and serves the next one.
void TessilonFacade::resetForTests() { holder().reset(); }

void TessilonFacade::setCommandTable(std::function<const CommandRows&()> table) {
  commandTable() = std::move(table);
}

platform::runtime::ServiceScope TessilonFacade::make() { return held.open(); }

std::shared_ptr<TessilonProxy> TessilonFacade::tessilonProxy() { return instance()._tessilonProxy; }
std::shared_ptr<GameProxy> TessilonFacade::gameProxy() { return instance()._gameProxy; }
std::shared_ptr<PlayerProxy> TessilonFacade::playerProxy() { return instance()._playerProxy; }
std::shared_ptr<BitmapProxy> TessilonFacade::bitmapProxy() { return instance()._bitmapProxy; }
std::shared_ptr<HighscoreProxy> TessilonFacade::highscoreProxy() { return instance()._highscoreProxy; }
std::shared_ptr<UserProxy> TessilonFacade::userProxy() { return instance()._userProxy; }
std::shared_ptr<OnlineProxy> TessilonFacade::onlineProxy() { return instance()._onlineProxy; }

// Looked up on each call, so a tracker configured later takes over from the inert one. Does not
// create the facade.
ITracker& TessilonFacade::tracker() {
  if (Constants::system().tracker) return *Constants::system().tracker;
  return held.get().inert;
}

template <class P>
std::shared_ptr<P> TessilonFacade::registerTyped() {
  auto proxy = std::make_shared<P>();
  registerProxy(proxy);
  return proxy;
}

void TessilonFacade::initializeModel() {
  // Order matters: TessilonProxy registers the class aliases the later proxies
  // need to read their stores.
  _tessilonProxy = registerTyped<TessilonProxy>();
  // Each member is set only after its proxy is constructed and registered, so a constructor that
  // asks for a later proxy gets null.
  _gameProxy = registerTyped<GameProxy>();
  _playerProxy = registerTyped<PlayerProxy>();
  _bitmapProxy = registerTyped<BitmapProxy>();
  _highscoreProxy = registerTyped<HighscoreProxy>();
  _userProxy = registerTyped<UserProxy>();
  _onlineProxy = registerTyped<OnlineProxy>();
}

void TessilonFacade::initializeController() {
  if (_controller) return;
  _controller = std::make_unique<Controller>(*this);
  if (!commandTable()) {
    Log::log("[FACADE]", "no command table installed; no command runs");
    return;
  }
  // The first call fetches the stored function, the second runs it to get the rows.
  for (const auto& [name, factory] : commandTable()()) registerCommand(name, factory);
}

void TessilonFacade::executeCommand(platform::mvc::Notification& notification) {
  _controller->executeCommand(notification);
}

void TessilonFacade::startUp(platform::mvc::Body rootView, std::shared_ptr<platform::display::Stage> stage) {
  Log::log("[FACADE]", "startUp");
  // Reading the uuid makes and stores one on the first run.
  tracker().setUserId(_userProxy->uuid());
  if (auto account = _userProxy->account(); account && !account->gender.empty()) {
    tracker().setUserInfo(0, account->gender);
  }
  // The stage must be in its proxy before START_UP goes out, because commands run inside that
  // send.
  _tessilonProxy->setStage(std::move(stage));
  sendNotification(Notifications::START_UP, std::move(rootView));
}

void TessilonFacade::sendNotification(const std::string& name, platform::mvc::Body body, std::string type) {
  std::shared_ptr<platform::mvc::Notification> notification;
  if (!_notificationBuffer.empty()) {
    // Leaves the pool before delivery, so a nested send cannot overwrite an object still being
    // delivered.
    notification = std::move(_notificationBuffer.back());
    _notificationBuffer.pop_back();
    notification->setName(name);
    notification->setBody(std::move(body));
    notification->setType(std::move(type));
  } else {
    notification = std::make_shared<platform::mvc::Notification>(name, std::move(body), std::move(type));
  }

  _delivering.push_back(notification);
  try {
    notifyObservers(*notification);
  } catch (...) {
    _delivering.pop_back();  // the object is not pooled again
    throw;
  }
  _delivering.pop_back();

  // Nested sends finish innermost first. With 11 poolable sends nested, the inner ten fill the
  // pool and the outermost finds 10 there, so its object is not kept.
  if (_notificationBuffer.size() < NOTIFICATION_POOL_SIZE && isPooled(name)) {
    _notificationBuffer.push_back(std::move(notification));
  }
}

std::shared_ptr<platform::mvc::Notification> TessilonFacade::deliveringNotification() const {
  return _delivering.empty() ? nullptr : _delivering.back();
}

}  // namespace tessilon
