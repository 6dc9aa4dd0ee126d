#include "tessilon/TessilonStage.h"

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <utility>

#include "tessilon/TessilonFacade.h"
#include "tessilon/model/BitmapProxy.h"
#include "tessilon/model/GameProxy.h"
#include "tessilon/model/TessilonProxy.h"
#include "tessilon/model/UserProxy.h"
#include "tessilon/model/constants/Constants.h"
#include "tessilon/model/constants/notifications/Notifications.h"
#include "tessilon/model/messages/MessagePolling.h"
#include "tessilon/model/online/OnlineProxy.h"
#include "tessilon/model/vo/AccountVO.h"
#include "tessilon/model/vo/SystemVO.h"
#include "tessilon/util/Assets.h"
#include "tessilon/util/Factory.h"
#include "tessilon/util/Log.h"
#include "tessilon/util/tracker/ITracker.h"
#include "tessilon/view/TessilonSprite.h"
#include "tessilon/view/mediators/StageSize.h"
#include "tessilon/view/views/ScreenJuggler.h"
#include "tessilon/view/views/Tessilon.h"

namespace tessilon {

namespace {
constexpr const char* LOG = "[STAGE]";

// Hands the heap's free pages back to the system.
void releaseFreedMemory() {
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}
constexpr double DECORATION_MAX_DT = 0.25;  ///< seconds a decoration frame may move on
// A picture missing from a readable atlas is found only when the screen is built.
constexpr const char* STARTUP_HINT =
    " (the packaged assets may be damaged: assets/images/tessilon.xml, assets/images/tessilon_big.xml)";
}  // namespace

std::optional<TessilonStage::Scaling> TessilonStage::scalingFor(double width, double height) {
  const double s = std::min(width / DESIGN_WIDTH, height / DESIGN_HEIGHT);
  if (!(s > 0) || s > MAX_SCALE) return std::nullopt;
  Scaling result{s, DESIGN_WIDTH, DESIGN_HEIGHT, static_cast<int>(s * DESIGN_WIDTH),
                 static_cast<int>(s * DESIGN_HEIGHT)};
  if (result.viewportHeight < MIN_VIEWPORT || result.viewportWidth < MIN_VIEWPORT) return std::nullopt;
  // The limiting side is the window's own: s x 960 can come out a hair under the width
  // (965 / 960 x 960 = 964.99...), which would leave a column of the window undrawn.
  if (width / DESIGN_WIDTH <= height / DESIGN_HEIGHT) {
    result.viewportWidth = static_cast<int>(width);
  } else {
    result.viewportHeight = static_cast<int>(height);
  }
  // One side fills the window at the design size; the other grows to fill it too.
  if (result.viewportHeight < height) {
    result.logicalHeight = height / s;
    result.viewportHeight = static_cast<int>(height);
  } else if (result.viewportWidth < width) {
    result.logicalWidth = width / s;
    result.viewportWidth = static_cast<int>(width);
  }
  return result;
}

TessilonStage::TessilonStage(Environment environment, std::shared_ptr<platform::display::Stage> stage,
                             std::shared_ptr<BaseSplashScreen> splash, bool handleLostContext,
                             bool pauseWhenInactive)
    : _env(std::move(environment)),
      _stage(std::move(stage)),
      _splash(std::move(splash)),
      _handleLostContext(handleLostContext),
      _pauseWhenInactive(pauseWhenInactive) {}

TessilonStage::~TessilonStage() {
  if (_env.loop) {
    if (_errorHandlerSet) _env.loop->setErrorHandler(nullptr);
    _env.loop->removeFrameListener(_frameListener);
    _env.loop->removePoller(_decorationPoller);
    for (auto id : _pending) _env.loop->cancel(id);
  }
}

void TessilonStage::later(std::function<void()> fn) {
  _pending.push_back(_env.loop->callLater(STEP_DELAY_MS, std::move(fn)));
}

void TessilonStage::start() {
  Log::log(LOG, "start");
  // A handler that throws ends only its own step; the tracker hears of it.
  // Before the game screen shows, it ends start-up: the splash would wait for ever.
  _errorHandlerSet = true;
  _env.loop->setErrorHandler([this](const std::string& what) {
    std::fprintf(stderr, "tessilon: uncaught error: %s\n", what.c_str());
    if (Constants::system().tracker) Constants::system().tracker->logError("0", what, "");
    if (!_started) fail("start-up failed: " + what + STARTUP_HINT);
  });
  _waitingForSplash = true;
  _frameListener = _env.loop->addFrameListener([this](double dt) { onFrame(dt); });
  _decorationPoller = _env.loop->addPoller([] {}, [this] { return nextDecorationMs(); });
  _lastFrameMs = _env.loop->nowMs();
  applyResize();
}

void TessilonStage::onFrame(double dt) {
  if (_waitingForSplash) {
    if (!_splashAdded) {
      if (!_splash || _splash->isReady()) {
        if (_splash) {
          _splash->setProgress(ISplashScreen::PROGRESS_SHOWN, ISplashScreen::TASK_SHOWN);
          _stage->addChild(_splash);
        }
        _splashAdded = true;
        applyResize();
      }
    } else if (!_splashFrameSeen) {
      _splashFrameSeen = true;
      _waitingForSplash = false;
      later([this] { initizalize(); });
    }
  }
  const std::int64_t now = _env.loop->nowMs();
  const double elapsed = static_cast<double>(now - _lastFrameMs) / 1000.0;
  _lastFrameMs = now;
  if (!_rendering) return;
  // Decorations shown at their modest rate move on by the time that passed (the loop
  // gives at most one 60 fps frame after a pause).
  if (ScreenJuggler::get().isDecoration()) dt = std::clamp(elapsed, dt, DECORATION_MAX_DT);
  ScreenJuggler::get().advance(dt);
  _stage->advanceTime(dt);
}

bool TessilonStage::wantsFrame() const {
  if (_waitingForSplash || _stage->isDamaged()) return true;
  if (!_rendering || !ScreenJuggler::get().isAnimating()) return false;
  return nextDecorationMs() <= 0;  // -1: what animates wants every frame
}

std::int64_t TessilonStage::nextDecorationMs() const {
  if (!_rendering || !ScreenJuggler::get().isDecoration()) return -1;
  const std::int64_t due = _lastFrameMs + 1000 / DECORATION_FRAME_RATE;
  return std::max<std::int64_t>(due - _env.loop->nowMs(), 0);
}

void TessilonStage::initizalize() {
  Log::log(LOG, "initizalize");
  applyResize();
  later([this] { makeRoot(); });
}

void TessilonStage::makeRoot() {
  // The root view goes beneath the splash, which covers it until the fade.
  _root = std::make_shared<Tessilon>();
  _stage->addChildAt(_root, 0);
  if (_splash) _splash->setProgress(ISplashScreen::PROGRESS_ROOT_MADE, ISplashScreen::TASK_ROOT_MADE);
  later([this] { loadAssets(); });
}

void TessilonStage::loadAssets() {
  (void)TessilonFacade::instance();
  Assets::Environment env{_env.loop, _env.textures, _env.reader};
  Assets::loadAssets(
      _env.assetsBase, [this] { assetsLoaded(); },
      [this](double ratio) {
        if (_splash) _splash->setProgress(ISplashScreen::loadingProgress(ratio), ISplashScreen::TASK_LOADING);
      },
      [this](const std::string& message) { fail(message); }, env);
}

void TessilonStage::fail(const std::string& message) {
  if (_failed) return;
  _failed = true;
  std::fprintf(stderr, "tessilon: %s\n", message.c_str());
  if (_splash) _splash->setProgress(0, message);
  if (onFailure) onFailure(message);
}

void TessilonStage::assetsLoaded() {
  if (_splash) _splash->setProgress(ISplashScreen::PROGRESS_LOADED, ISplashScreen::TASK_LOADED);
  auto bitmaps = TessilonFacade::bitmapProxy();
  if (auto problem = bitmaps->initializeTextures(_handleLostContext)) return fail(*problem);
  TessilonSprite::bitmapProvider = bitmaps;
  Factory::initialize(bitmaps->placeHolder());
  try {
    _root->initialize();
    TessilonFacade::instance().startUp(_root, _stage);
  } catch (const std::exception& error) {
    return fail(std::string("start-up failed: ") + error.what() + STARTUP_HINT);
  }
  _started = true;
  applyResize();
  if (onStarted) onStarted();
  later([this] { fadeSplash(); });
}

void TessilonStage::fadeSplash() {
  if (!_splash) return;
  _splash->setProgress(ISplashScreen::PROGRESS_DONE, ISplashScreen::TASK_DONE);
  const auto& scaling = _scaling;
  const double w = scaling ? scaling->logicalWidth : _stage->stageWidth();
  const double h = scaling ? scaling->logicalHeight : _stage->stageHeight();
  _splash->setScaleX(1);
  _splash->setScaleY(1);
  _splash->setSize(w, h);
  _splash->fadeOut(ScreenJuggler::get(), w, h, [this] {
    _splash = nullptr;
    releaseFreedMemory();  // the splash picture and start-up's buffers
  });
}

void TessilonStage::resize(int width, int height) {
  _width = width;
  _height = height;
  applyResize();
}

void TessilonStage::applyResize() {
  auto scaling = scalingFor(_width, _height);
  if (!scaling) return;  // too small or too large: the previous size stays
  _scaling = scaling;
  // One stage carries both the splash (sized in window pixels) and the game screen
  // (in logical points).
  _stage->setStageSize(scaling->logicalWidth, scaling->logicalHeight);
  if (_splash && _splashAdded) {
    _splash->setSize(_width, _height);
    _splash->setScaleX(1 / scaling->scale);
    _splash->setScaleY(1 / scaling->scale);
  }
  if (onScaling) onScaling(*scaling);
  if (!_root || !_started) return;
  auto app = TessilonFacade::tessilonProxy();
  app->scaleX = scaling->scale;
  app->scaleY = scaling->scale;
  TessilonFacade::instance().sendNotification(
      Notifications::STAGE_RESIZED, StageSize::toBody({0, 0, scaling->logicalWidth, scaling->logicalHeight}));
}

void TessilonStage::setActive(bool value) {
  if (_active == value) return;
  _active = value;
  applyActivation(value);
  if (value && Constants::system().tracker) Constants::system().tracker->startSession();
}

void TessilonStage::applyActivation(bool value) {
  Log::log(LOG, value ? "activate" : "deactivate");
  if (_pauseWhenInactive) {
    _env.loop->setActive(value);  // 60 frames per second, or 1 in the background
    _rendering = value;
    if (_splashAdded && _started) {
      auto game = TessilonFacade::gameProxy();
      if (game->vo()) {
        // An open pop-up keeps the match paused: its mediator resumes it when it closes.
        const bool popUpOpen = _root && _root->isPopUpVisible();
        if (!value) {
          game->pause();
        } else if (!popUpOpen) {
          game->resume();
        }
      }
    }
  }
  if (!_splashAdded || !_started) return;
  auto app = TessilonFacade::tessilonProxy();
  if (!app->isInitialized) return;
  auto user = TessilonFacade::userProxy();
  const auto account = user->account();
  const bool loggedIn = account && account->isLoggedIn();
  // without push, a logged-in backend player gets its messages by polling
  const bool pollsMessages =
      loggedIn && TessilonFacade::onlineProxy()->isLoggedIn() && !user->isPushEnabled();
  auto& facade = TessilonFacade::instance();
  app->isActive = value;
  if (!value) {
    (void)user->saveLocalStatistics();
    if (user->isPro()) TessilonFacade::gameProxy()->saveGame();
    if (loggedIn) facade.sendNotification(Notifications::SYNC_ACCOUNT);
    if (pollsMessages) {
      MessagePolling::instance().setInterval(MessagePolling::BACKGROUND_INTERVAL);
      MessagePolling::instance().activate();
    }
  } else {
    if (loggedIn) facade.sendNotification(Notifications::SYNC_ACCOUNT);
    if (pollsMessages) MessagePolling::instance().deactivate();
    facade.sendNotification(Notifications::RETRIEVE_MESSAGES);
  }
}

void TessilonStage::close() { setActive(false); }

}  // namespace tessilon
