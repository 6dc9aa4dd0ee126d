#include "tessilon/TessilonDesktop.h"

#include <SDL2/SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>
#include <utility>
#include <variant>

#include "platform/assets/RendererTextureFactory.h"
#include "platform/backend/RestBackend.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchProcessor.h"
#include "platform/net/PushChannel.h"
#include "platform/push/UnsupportedPush.h"
#include "platform/render/PictureDecoder.h"
#include "platform/render/SdlInput.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/SdlTextInputHost.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/EventLoop.h"
#include "platform/runtime/FileStore.h"
#include "platform/runtime/Paths.h"
#include "platform/runtime/Settings.h"
#include "platform/ui/FocusManager.h"
#include "tessilon/GameLifetime.h"
#include "tessilon/SettingsCheck.h"
#include "tessilon/TessilonFacade.h"
#include "tessilon/TessilonStage.h"
#include "tessilon/Version.h"
#include "tessilon/controller/tutorial/TutorialStepCompletedCommand.h"
#include "tessilon/model/GameProxy.h"
#include "tessilon/model/PlayerProxy.h"
#include "tessilon/model/UserProxy.h"
#include "tessilon/model/ai/AIController.h"
#include "tessilon/model/ai/AIFactory.h"
#include "tessilon/model/constants/Constants.h"
#include "tessilon/model/constants/GameMode.h"
#include "tessilon/model/constants/GameType.h"
#include "tessilon/model/constants/notifications/ActionNotifications.h"
#include "tessilon/model/constants/notifications/Notifications.h"
#include "tessilon/model/messages/MessagePolling.h"
#include "tessilon/model/messages/MessagePushChannel.h"
#include "tessilon/model/online/BackendServerTime.h"
#include "tessilon/model/online/GameBackend.h"
#include "tessilon/model/vo/GameMetaVO.h"
#include "tessilon/model/vo/GameVO.h"
#include "tessilon/model/vo/SystemVO.h"
#include "tessilon/util/Assets.h"
#include "tessilon/util/SecureTimer.h"
#include "tessilon/util/WebServiceEnvelope.h"
#include "tessilon/util/facebook/DebugFacebook.h"
#include "tessilon/util/tracker/BackendTracker.h"
#include "tessilon/util/tracker/MemoryBackendAnalytics.h"
#include "tessilon/view/components/splash/FileSplashScreen.h"
#include "tessilon/view/mediators/BoardMediator.h"
#include "tessilon/view/mediators/StoreMediator.h"
#include "tessilon/view/views/ScreenJuggler.h"
#include "tessilon/view/views/Tessilon.h"

namespace tessilon {

namespace render = platform::render;
namespace runtime = platform::runtime;

namespace {
/// Ends the loop's sleep from another thread when SDL's event wait cannot.
struct Wakeup {
  std::mutex mutex;
  std::condition_variable condition;
  bool woken = false;
};

constexpr const char* SPLASH_FILE = "Default-Landscape.png";
constexpr const char* FONT_FOLDER = "assets/fonts";
constexpr std::uint32_t STAGE_COLOR = 0xf3f3f3;
constexpr std::int64_t AUTOPLAY_STEP_MS = 600;  ///< between synthetic moves
constexpr int DRAG_STEPS = 8;                   ///< pointer moves of one synthetic drag
constexpr int MAX_MISSED_DRAGS = 2;
constexpr long long MIN_WINDOW_SIDE = 64;
constexpr long long MAX_WINDOW_SIDE = 16384;
}  // namespace

struct TessilonDesktop::Runtime {
  std::shared_ptr<runtime::SystemClock> clock = std::make_shared<runtime::SystemClock>();
  runtime::EventLoop loop{*clock};
  std::unique_ptr<render::SdlRenderer> renderer;
  std::unique_ptr<platform::assets::RendererTextureFactory> textures;
  std::shared_ptr<platform::display::Stage> stage;
  std::unique_ptr<platform::display::TouchProcessor> touches;
  std::unique_ptr<render::SdlTextInputHost> textHost;
  std::unique_ptr<TessilonStage> app;
  bool startedFrameDrawn = false;
  bool started = false;
  bool minimized = false;  ///< nothing is drawn while the window is minimised
  std::uint64_t framesDrawn = 0;
  double damagedPixels = 0;    ///< drawn again over all frames
  bool exitRequested = false;  ///< the next frame is the last (screenshot, then quit)
  int exitCode = 0;
  std::string failure;  ///< why start-up stopped, "" when it did not
  // autoplay
  int landed = 0;  ///< tiles the player's drags placed
  int passes = 0;
  int folds = 0;
  std::ptrdiff_t numbersAtDrag =
      -1;               ///< numbers on the board when the last drag was pushed, -1: none pending
  int missedDrags = 0;  ///< drags in a row that placed nothing
};

TessilonDesktop::TessilonDesktop(Options options)
    : _options(std::move(options)), _lifetime(std::make_unique<GameLifetime>()) {}

// The game's services (the backend posts its answers to the loop, the polling's timer
// runs on it) go before the runtime with the loop and the renderer.
TessilonDesktop::~TessilonDesktop() {
  if (_rt) _rt->app.reset();  // a run that stopped early: the screen before the state it shows
  _lifetime.reset();
}

void TessilonDesktop::fillSystem(SystemVO& system, const runtime::Settings& settings,
                                 runtime::EventLoop* loop, std::shared_ptr<const runtime::Clock> clock) {
  system.platform = PLATFORM;
  system.version = APP_VERSION;
  system.isPro = false;
  system.onlineGameSupported = settings.getBool(ONLINE_SETTING, false);
  // The backend's analytics stay on this device until the online client exists.
  auto tracker =
      std::make_shared<BackendTracker>(GAME_ID, settings.get(BACKEND_KEY_SETTING, ""),
                                       std::make_shared<MemoryBackendAnalytics>(), std::move(clock));
  tracker->setActive(true);
  system.tracker = tracker;
  system.proDownloadLink = settings.get(PRO_LINK_SETTING, "");
  if (auto link = settings.get(ZEPHRAND_LINK_SETTING); link && !link->empty()) {
    system.zephrandDownloadLink = *link;
  } else {
    system.zephrandDownloadLink.reset();
  }
  system.assetsURI = (runtime::applicationFolder() / "").string();
  system.facebook = std::make_shared<DebugFacebook>(loop);
  // The stage-text editor question is one of old Android versions; the desktop keeps it.
  system.useStageTextEditor = true;
}

void TessilonDesktop::installBackend(const runtime::Settings& settings, runtime::EventLoop& loop,
                                     std::shared_ptr<const runtime::Clock> clock) {
  // The installation id is no secret; it names this device to the servers.
  runtime::FileStore store;
  std::string installationId;
  if (auto bytes = store.read(INSTALLATION_STORE)) installationId.assign(bytes->begin(), bytes->end());
  if (!platform::backend::RestBackend::isPlainName(installationId)) {
    installationId = platform::backend::Entity::newId() + platform::backend::Entity::newId();
    (void)store.write(INSTALLATION_STORE,
                      std::vector<std::uint8_t>(installationId.begin(), installationId.end()));
  }
  platform::backend::RestBackend::Config config;
  config.serverUrl = settings.get(BACKEND_URL_SETTING, DEFAULT_BACKEND_URL);
  while (!config.serverUrl.empty() && config.serverUrl.back() == '/') config.serverUrl.pop_back();
  config.applicationId = settings.get(BACKEND_APP_ID_SETTING, GAME_ID);
  config.clientKey = settings.get(BACKEND_KEY_SETTING, "");
  config.installationId = installationId;
  auto post = [&loop](std::function<void()> call) { loop.post(std::move(call)); };
  auto backend = std::make_shared<platform::backend::RestBackend>(WebServiceEnvelope::sharedHttpClient(),
                                                                  post, std::move(config));
  // changes of the player's records are pushed over the server's live queries; polling stays the fallback
  backend->enableLiveUpdates(loop);
  GameBackend::install(std::move(backend));
  GameBackend::installPush(std::make_shared<platform::push::UnsupportedPush>(post));
  SecureTimer::setServices(std::make_shared<BackendServerTime>(), std::move(clock));
}

std::int64_t TessilonDesktop::residentBytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) {
      std::istringstream fields(line.substr(6));
      std::int64_t kb = 0;
      fields >> kb;
      return kb * 1024;
    }
  }
  return 0;
}

double TessilonDesktop::cpuSeconds() {
  rusage usage{};
  if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
  const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

namespace {

// One synthetic mouse event through SDL's own queue, so it takes the player's road.
void pushMouse(SDL_Window* window, Uint32 type, double x, double y, bool pressed) {
  SDL_Event event{};
  event.type = type;
  const auto windowId = SDL_GetWindowID(window);
  if (type == SDL_MOUSEMOTION) {
    event.motion.windowID = windowId;
    event.motion.x = static_cast<Sint32>(x);
    event.motion.y = static_cast<Sint32>(y);
    event.motion.state = pressed ? SDL_BUTTON_LMASK : 0;
  } else {
    event.button.windowID = windowId;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = static_cast<Sint32>(x);
    event.button.y = static_cast<Sint32>(y);
  }
  SDL_PushEvent(&event);
}

// The picture files start-up loads through the renderer: the splash, the atlases' pictures
// and the font pages.
std::vector<std::string> startupPictures() {
  const auto folder = runtime::applicationFolder();
  std::vector<std::string> paths{(folder / SPLASH_FILE).string()};
  for (const char* name : {"tessilon", "tessilon_big"})
    paths.push_back((folder / Assets::pathOf(name)).string());
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder / FONT_FOLDER, error)) {
    if (entry.path().extension() == ".png") paths.push_back(entry.path().string());
  }
  return paths;
}

constexpr std::int64_t MAX_SETTLE_MS = 20000;
constexpr std::int64_t SETTLE_POLL_MS = 100;

// Calls `then` with the time waited once only decorations animate on the screen (or
// nothing does), or after MAX_SETTLE_MS.
void whenSettled(runtime::EventLoop& loop, std::int64_t waited, std::function<void(std::int64_t)> then) {
  const auto& juggler = ScreenJuggler::get();
  if (waited >= MAX_SETTLE_MS || !juggler.isAnimating() || juggler.isDecoration()) {
    then(waited);
    return;
  }
  loop.callLater(SETTLE_POLL_MS, [&loop, waited, then = std::move(then)] {
    whenSettled(loop, waited + SETTLE_POLL_MS, then);
  });
}

}  // namespace

void TessilonDesktop::onGameScreen() {
  auto& rt = *_rt;
  if (_options.measureStartup) {
    const auto elapsed = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - _options.processStart);
    std::printf("startup_ms=%.1f rss_mb=%.1f driver=%s\n", elapsed.count() / 1000.0,
                residentBytes() / (1024.0 * 1024.0), rt.renderer->driverName().c_str());
    std::fflush(stdout);
    rt.exitRequested = true;
    return;
  }
  if (_options.measureMemory) {
    std::printf("first_frame_rss_mb=%.1f driver=%s ", residentBytes() / (1024.0 * 1024.0),
                rt.renderer->driverName().c_str());
    // the splash fades after the first frame; the tutorial's shower runs a few seconds
    constexpr std::int64_t FADE_MS = 1500;
    rt.loop.callLater(FADE_MS, [&rt] {
      whenSettled(rt.loop, FADE_MS, [&rt](std::int64_t waited) {
        std::printf("settled_ms=%lld settled_rss_mb=%.1f\n", static_cast<long long>(waited),
                    residentBytes() / (1024.0 * 1024.0));
        std::fflush(stdout);
        rt.exitRequested = true;
      });
    });
    return;
  }
  if (_options.measureIdle) {
    measureIdle();
    return;
  }
  if (_options.autoplayMoves > 0) {
    // As a returning player: a fresh profile would start the tutorial, whose steps refuse
    // most drops (this plays on the profile it is given, whose tutorial then counts as done).
    leaveTheTutorial();
    rt.loop.callEvery(AUTOPLAY_STEP_MS, [this] { autoplayStep(); });
  }
  if (_options.quitAfterMs >= 0) {
    rt.loop.callLater(_options.quitAfterMs, [&rt] { rt.exitRequested = true; });
  }
}

void TessilonDesktop::leaveTheTutorial() {
  if (!TessilonFacade::userProxy()->tutorialActive()) return;
  auto& facade = TessilonFacade::instance();
  TessilonFacade::userProxy()->setTutorialStep(TutorialStepCompletedCommand::NUM_STEPS);
  facade.sendNotification(Notifications::TUTORIAL_STEP_COMPLETED);
  facade.sendNotification(Notifications::CREATE_NEW_GAME, platform::mvc::Body(std::make_shared<GameMetaVO>(
                                                              GameType::SINGLE_PLAYER, GameMode::CLASSIC)));
}

void TessilonDesktop::measureIdle() {
  auto& rt = *_rt;
  constexpr std::int64_t SETTLE_MS = 3000;  // the splash fades out first
  static constexpr std::int64_t periodMs = MEASURE_SECONDS * 1000;
  struct Sample {
    double cpu = 0;
    std::uint64_t frames = 0;
    double damaged = 0;
  };
  auto sample = [&rt] { return Sample{cpuSeconds(), rt.framesDrawn, rt.damagedPixels}; };
  // The damage is in whole windows: 1 is one window's worth of pixels drawn again.
  auto report = [&rt](const char* what, const Sample& from, const Sample& to) {
    const double window = static_cast<double>(rt.renderer->outputWidth()) * rt.renderer->outputHeight();
    std::printf("%s_cpu_percent=%.2f %s_frames=%llu %s_damage_windows=%.2f ", what,
                (to.cpu - from.cpu) * 100000.0 / periodMs, what,
                static_cast<unsigned long long>(to.frames - from.frames), what,
                window > 0 ? (to.damaged - from.damaged) / window : 0.0);
  };
  auto finish = [&rt, screen = _options.measureScreen] {
    std::printf("%s%sseconds=%lld size=%dx%d driver=%s\n",
                screen.empty() ? "" : "screen=", screen.empty() ? "" : (screen + " ").c_str(),
                static_cast<long long>(MEASURE_SECONDS), rt.renderer->outputWidth(),
                rt.renderer->outputHeight(), rt.renderer->driverName().c_str());
    std::fflush(stdout);
    rt.exitRequested = true;
  };
  const std::string& screen = _options.measureScreen;
  // Without a screen named, a first start's tutorial (whose hints pulse for as long as it
  // waits) gives way to a new match, as --autoplay plays on the profile it is given.
  if (screen != "tutorial") leaveTheTutorial();
  if (screen == "drawer") {
    rt.app->root()->drawer()->openLeftDrawer();
  } else if (screen == "popup") {
    TessilonFacade::instance().sendNotification(ActionNotifications::DISPLAY_NEW_GAME_DIALOG);
  }
  if (!screen.empty()) {
    // What the player reads: once what opened it has played (a shower, a slide), with
    // only decorations left moving.
    auto measure = [&rt, sample, report, finish] {
      const Sample start = sample();
      rt.loop.callLater(periodMs, [sample, report, finish, start] {
        report("idle", start, sample());
        finish();
      });
    };
    rt.loop.callLater(SETTLE_MS, [&rt, measure] {
      whenSettled(rt.loop, SETTLE_MS, [measure](std::int64_t waited) {
        std::printf("settled_ms=%lld ", static_cast<long long>(waited));
        measure();
      });
    });
    return;
  }
  rt.loop.callLater(SETTLE_MS, [&rt, sample, report, finish] {
    const Sample idleStart = sample();
    rt.loop.callLater(periodMs, [&rt, sample, report, finish, idleStart] {
      const Sample idleEnd = sample();
      // A small endless movement of the whole screen: every frame is drawn anew.
      auto root = rt.app->root();
      ScreenJuggler::get()
          .tween(root, 0.5, {.x = root->x() + 2}, platform::tween::Ease::linear)
          .reverse()
          .repeatCount(0);
      rt.loop.callLater(periodMs, [sample, report, finish, idleStart, idleEnd, root] {
        const Sample animatedEnd = sample();
        ScreenJuggler::get().removeTweens(root.get());
        report("idle", idleStart, idleEnd);
        report("animated", idleEnd, animatedEnd);
        finish();
      });
    });
  });
}

void TessilonDesktop::autoplayReport(const char* why) {
  auto& rt = *_rt;
  const auto me = TessilonFacade::playerProxy()->myPlayer();
  std::printf("moves_played=%d passes=%d folds=%d points=%d stopped=%s\n", rt.landed, rt.passes, rt.folds,
              me ? static_cast<int>(me->points) : 0, why);
  std::fflush(stdout);
  rt.exitRequested = true;
}

void TessilonDesktop::autoplayStep() {
  auto& rt = *_rt;
  if (rt.exitRequested) return;
  auto players = TessilonFacade::playerProxy();
  auto game = TessilonFacade::gameProxy();
  // Only the player's own drag can place a number between two steps: the others move
  // after a pass, and none came in between.
  const auto numbers = game->board()
                           ? std::count_if(game->board()->coins.begin(), game->board()->coins.end(),
                                           [](const CoinPtr& field) { return field->holdsNumber(); })
                           : 0;
  if (rt.numbersAtDrag >= 0) {
    if (numbers > rt.numbersAtDrag) {
      ++rt.landed;
      rt.missedDrags = 0;
    } else {
      ++rt.missedDrags;
    }
    rt.numbersAtDrag = -1;
  }
  if (rt.landed >= _options.autoplayMoves) return autoplayReport("moves");
  if (game->vo() && game->vo()->state == GameVO::STATE_ENDED) return autoplayReport("match_ended");
  const auto player = players->currentPlayer();
  if (!game->vo() || !player || !player->hasPlayToken || !players->isMePlaying()) return;  // not our turn yet
  auto& facade = TessilonFacade::instance();
  auto store = std::dynamic_pointer_cast<StoreMediator>(facade.retrieveMediator(StoreMediator::NAME));
  auto board = std::dynamic_pointer_cast<BoardMediator>(facade.retrieveMediator(BoardMediator::NAME));
  std::shared_ptr<IStoreCoin> tile;
  std::shared_ptr<IBoardCoin> field;
  // A drag that lands nothing twice in a row (the board refuses it) counts as no move.
  if (store && board && rt.missedDrags < MAX_MISSED_DRAGS) {
    const auto moves = AIFactory::getAIController(4)->calculatePossibleMoves(*game->board(), player->coins,
                                                                             game->gameMode());
    for (const auto& move : moves) {
      if (move.dropHits.empty()) continue;
      const auto& hit = move.dropHits.front();
      if (!hit->targetCoin->dropEnabled) continue;
      tile = store->getCoin(hit->sourceCoin);
      field = board->getCoinAt(hit->targetCoin->row, hit->targetCoin->column);
      if (tile && field) break;
    }
  }
  if (!tile || !field) {
    // No move: a pass, or a fold once passing again would change nothing.
    rt.missedDrags = 0;
    if (game->numCoins() > 0 && (player->hasInteracted || !player->isReadyToFold)) {
      ++rt.passes;
      facade.sendNotification(ActionNotifications::ROUND_DISMISS);
    } else {
      ++rt.folds;
      facade.sendNotification(ActionNotifications::FOLD);
    }
    return;
  }
  const auto& viewport = rt.renderer->viewport();
  auto toWindow = [&viewport](platform::display::Point logical) {
    const auto p = viewport.toPixels(logical);
    return platform::display::Point{p.x / viewport.pixelRatio, p.y / viewport.pixelRatio};
  };
  const auto from = toWindow(tile->globalCenter());
  const auto to = toWindow(field->globalCenter());
  SDL_Window* window = rt.renderer->window();
  pushMouse(window, SDL_MOUSEMOTION, from.x, from.y, false);
  pushMouse(window, SDL_MOUSEBUTTONDOWN, from.x, from.y, true);
  for (int i = 1; i <= DRAG_STEPS; ++i) {
    const double t = static_cast<double>(i) / DRAG_STEPS;
    pushMouse(window, SDL_MOUSEMOTION, from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, true);
  }
  pushMouse(window, SDL_MOUSEBUTTONUP, to.x, to.y, false);
  rt.numbersAtDrag = numbers;
}

TessilonDesktop::CommandLine TessilonDesktop::parseCommandLine(const std::vector<std::string>& args) {
  CommandLine result;
  auto refuse = [&result](std::string why) {
    result.action = CommandLine::Action::Refuse;
    result.error = std::move(why);
    return result;
  };
  auto wholeNumber = [](const std::string& text, long long max) -> std::optional<long long> {
    if (text.empty() || text.size() > 12) return std::nullopt;
    long long value = 0;
    for (char c : text) {
      if (c < '0' || c > '9') return std::nullopt;
      value = value * 10 + (c - '0');
    }
    if (value > max) return std::nullopt;
    return value;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const std::string* value = i + 1 < args.size() ? &args[i + 1] : nullptr;
    auto needsValue = [&](const char* what) { return refuse(arg + " needs " + what); };
    if (arg == "--version") {
      result.action = CommandLine::Action::Version;
      return result;
    } else if (arg == "--help" || arg == "-h") {
      result.action = CommandLine::Action::Help;
      return result;
    } else if (arg == "--measure-startup") {
      result.options.measureStartup = true;
    } else if (arg == "--measure-memory") {
      result.options.measureMemory = true;
    } else if (arg == "--measure-idle") {
      result.options.measureIdle = true;
      if (value && std::find(IDLE_SCREENS.begin(), IDLE_SCREENS.end(), *value) != IDLE_SCREENS.end()) {
        result.options.measureScreen = *value;
        ++i;
      }
    } else if (arg == "--window-size") {
      if (!value) return needsValue("a size such as 1920x1080");
      const auto x = value->find('x');
      const auto width =
          x == std::string::npos ? std::nullopt : wholeNumber(value->substr(0, x), MAX_WINDOW_SIDE);
      const auto height =
          x == std::string::npos ? std::nullopt : wholeNumber(value->substr(x + 1), MAX_WINDOW_SIDE);
      if (!width || !height || *width < MIN_WINDOW_SIDE || *height < MIN_WINDOW_SIDE) {
        return refuse("--window-size takes WIDTHxHEIGHT, each from 64 to 16384, not \"" + *value + "\"");
      }
      result.options.windowWidth = static_cast<int>(*width);
      result.options.windowHeight = static_cast<int>(*height);
      ++i;
    } else if (arg == "--autoplay") {
      if (!value) return needsValue("a number of moves");
      const auto number = wholeNumber(*value, 1'000'000);
      if (!number || *number == 0)
        return refuse("--autoplay takes a number of moves from 1 to 1000000, not \"" + *value + "\"");
      result.options.autoplayMoves = static_cast<int>(*number);
      ++i;
    } else if (arg == "--screenshot") {
      if (!value || value->empty()) return needsValue("a file name");
      result.options.screenshot = *value;
      ++i;
    } else if (arg == "--quit-after") {
      if (!value) return needsValue("a time in milliseconds");
      const auto number = wholeNumber(*value, 86'400'000);
      if (!number)
        return refuse("--quit-after takes milliseconds from 0 to 86400000, not \"" + *value + "\"");
      result.options.quitAfterMs = *number;
      ++i;
    } else if (arg == "--driver") {
      if (!value) return needsValue("a render driver (opengles2, opengl or software)");
      if (std::find(RENDER_DRIVERS.begin(), RENDER_DRIVERS.end(), *value) == RENDER_DRIVERS.end()) {
        return refuse("unknown render driver \"" + *value + "\": use opengles2, opengl or software");
      }
      result.options.driver = *value;
      ++i;
    } else {
      return refuse("unknown option \"" + arg + "\"");
    }
  }
  return result;
}

std::optional<std::string> TessilonDesktop::displayProblem(const std::string& videoDriver,
                                                           const std::string& requestedDriver) {
  if (videoDriver != "offscreen" && videoDriver != "dummy") return std::nullopt;
  if (!requestedDriver.empty()) return std::nullopt;  // asked for: measurements and tests
  return "no display to open the window on: neither X11 (DISPLAY) nor Wayland (WAYLAND_DISPLAY) could be "
         "reached; SDL_VIDEODRIVER=offscreen runs the game without a window";
}

void TessilonDesktop::showStartupFailure(const std::string& message) const {
  // Only on a display someone looks at; the offscreen driver has no one to press OK.
  const char* driver = SDL_GetCurrentVideoDriver();
  const std::string video = driver ? driver : "";
  if (video != "x11" && video != "wayland") return;
  const std::string text = "Tessilon cannot start.\n\n" + message;
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Tessilon", text.c_str(),
                               _rt && _rt->renderer ? _rt->renderer->window() : nullptr) != 0) {
    std::fprintf(stderr, "tessilon: the message box failed: %s\n", SDL_GetError());
  }
}

int TessilonDesktop::run() {
  // The video driver is chosen when video starts; a window made on the offscreen one
  // would run unseen until killed.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "tessilon: cannot open the window: no display (%s)\n", SDL_GetError());
    return 1;
  }
  struct VideoHold {
    ~VideoHold() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }  // the renderer holds its own
  } videoHold;
  const char* requested = SDL_getenv("SDL_VIDEODRIVER");
  if (const auto noDisplay = displayProblem(SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "",
                                            requested ? requested : "")) {
    std::fprintf(stderr, "tessilon: %s\n", noDisplay->c_str());
    return 1;
  }
  const auto& settings = runtime::Settings::global();
  if (const auto refused = SettingsCheck::problems(settings); !refused.empty()) {
    std::string message = "Settings that cannot work:";
    for (const auto& problem : refused) {
      std::fprintf(stderr, "tessilon: settings: %s\n", problem.c_str());
      message += "\n" + problem;
    }
    showStartupFailure(message);
    return 1;
  }
  // The pictures decode on threads of their own while the window opens and the game
  // is made; the loads of the splash, the atlases and the font pages take them from there.
  const bool preferSoftware = !render::SdlRenderer::gpuAvailable();
  auto decoder = std::make_shared<render::PictureDecoder>(startupPictures(), SDL_PIXELFORMAT_UNKNOWN);
  _rt = std::make_unique<Runtime>();
  auto& rt = *_rt;
  fillSystem(Constants::system(), settings, &rt.loop, rt.clock);
  installBackend(settings, rt.loop, rt.clock);
  Constants::system().tracker->startSession();

  render::SdlRenderer::Options windowOptions;
  windowOptions.title = "Tessilon";
  windowOptions.windowWidth =
      _options.windowWidth > 0 ? _options.windowWidth : static_cast<int>(TessilonStage::DESIGN_WIDTH);
  windowOptions.windowHeight =
      _options.windowHeight > 0 ? _options.windowHeight : static_cast<int>(TessilonStage::DESIGN_HEIGHT);
  windowOptions.resizable = true;
  windowOptions.vsync = false;
  windowOptions.driver = _options.driver;
  windowOptions.preferSoftware = preferSoftware;
  std::string error;
  rt.renderer = render::SdlRenderer::create(windowOptions, &error);
  if (!rt.renderer) {
    std::fprintf(stderr, "tessilon: cannot open the window: %s\n", error.c_str());
    return 1;
  }
  rt.renderer->setPictureDecoder(decoder);
  rt.textures = std::make_unique<platform::assets::RendererTextureFactory>(*rt.renderer);
  rt.stage = std::make_shared<platform::display::Stage>(TessilonStage::DESIGN_WIDTH,
                                                        TessilonStage::DESIGN_HEIGHT, STAGE_COLOR);
  rt.touches = std::make_unique<platform::display::TouchProcessor>(*rt.stage);
  rt.textHost = std::make_unique<render::SdlTextInputHost>(rt.renderer->viewport());
  platform::ui::FocusManager::shared().setHost(rt.textHost.get());

  // Services the game reaches through the loop.
  TessilonFacade::gameProxy()->setEventLoop(&rt.loop);
  MessagePolling::instance().setEventLoop(&rt.loop);
  MessagePushChannel::instance().setEventLoop(&rt.loop);
  WebServiceEnvelope::pollFrom(rt.loop);

  auto splash = std::make_shared<FileSplashScreen>(SPLASH_FILE, *rt.textures);
  TessilonStage::Environment env{&rt.loop, rt.textures.get(), {}, Constants::system().assetsURI};
  rt.app = std::make_unique<TessilonStage>(env, rt.stage, splash, true, true);
  rt.app->onScaling = [&rt](const TessilonStage::Scaling& s) {
    rt.renderer->setLogicalSize(s.logicalWidth, s.logicalHeight);
  };
  rt.app->onFailure = [&rt](const std::string& message) {
    rt.failure = message;
    rt.exitCode = 1;
    rt.loop.quit();
  };
  rt.app->onStarted = [&rt] {
    rt.started = true;
    rt.renderer->setPictureDecoder(nullptr);  // what start-up did not take is freed
  };
  rt.app->resize(rt.renderer->outputWidth(), rt.renderer->outputHeight());

  // 1 window events
  rt.loop.addPoller([&rt] {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      auto input = render::SdlInput::translate(event, rt.renderer->viewport());
      if (!input) continue;
      if (render::SdlInput::routeKeys(*input, platform::ui::FocusManager::shared(), *rt.stage)) continue;
      if (render::SdlInput::route(*input, *rt.touches)) continue;
      if (std::holds_alternative<render::Resized>(*input)) {
        rt.renderer->updateViewport();
        rt.app->resize(rt.renderer->outputWidth(), rt.renderer->outputHeight());
        rt.stage->markDamaged();  // the bars around the stage change too
      } else if (std::holds_alternative<render::Exposed>(*input)) {
        rt.renderer->invalidate();
        rt.stage->markDamaged();
      } else if (std::holds_alternative<render::FocusLost>(*input) ||
                 std::holds_alternative<render::Minimized>(*input)) {
        if (std::holds_alternative<render::Minimized>(*input)) rt.minimized = true;
        rt.app->setActive(false);
      } else if (std::holds_alternative<render::FocusGained>(*input) ||
                 std::holds_alternative<render::Restored>(*input)) {
        rt.minimized = false;
        rt.renderer->invalidate();  // the window's old pixels may be gone
        rt.stage->markDamaged();
        rt.app->setActive(true);
      } else if (std::holds_alternative<render::Quit>(*input)) {
        rt.app->close();
        rt.loop.quit();
      }
    }
  });

  rt.app->start();

  // 2 drawing, after the stage's own frame step has advanced the screen; only what
  // changed is drawn, and nothing while minimised
  rt.loop.addFrameListener([this, &rt](double) {
    if (!rt.app->rendering() && !rt.startedFrameDrawn) return;
    const bool firstGameFrame = rt.started && !rt.startedFrameDrawn;
    if (!rt.stage->isDamaged() && !firstGameFrame && !rt.exitRequested) return;
    if (rt.minimized && !rt.exitRequested) return;
    rt.renderer->renderFrame(*rt.stage);
    rt.stage->clearDamage();
    ++rt.framesDrawn;
    for (const auto& area : rt.renderer->damage()) rt.damagedPixels += area.width * area.height;
    if (firstGameFrame) {
      rt.startedFrameDrawn = true;
      onGameScreen();
    }
    if (rt.exitRequested && !_options.screenshot.empty()) {
      std::string shotError;
      if (!rt.renderer->saveScreenshot(_options.screenshot, &shotError)) {
        std::fprintf(stderr, "tessilon: screenshot failed: %s\n", shotError.c_str());
        rt.exitCode = 1;
      }
    }
    rt.renderer->present();
    if (rt.exitRequested) {
      rt.app->close();
      rt.loop.quit();
    }
  });

  // Frames run while something changed or animates; between them the loop sleeps in
  // SDL's event wait, which input, a resize or the next timer ends.
  rt.loop.setFrameDemand([&rt] {
    if (rt.exitRequested || (rt.started && !rt.startedFrameDrawn)) return true;
    return !rt.minimized && rt.app->wantsFrame();
  });
  const std::string videoDriver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const bool eventsCanWake = videoDriver == "x11" || videoDriver == "wayland";
  auto wakeup = std::make_shared<Wakeup>();
  rt.loop.setSleeper([eventsCanWake, wakeup](std::int64_t ms) {
    if (ms <= 0) return;
    if (eventsCanWake) {
      SDL_WaitEventTimeout(nullptr, static_cast<int>(ms));  // the event stays queued for the poller
    } else {
      // A driver without an event wait (offscreen) would have SDL poll every millisecond.
      std::unique_lock lock(wakeup->mutex);
      wakeup->condition.wait_for(lock, std::chrono::milliseconds(ms), [&] { return wakeup->woken; });
      wakeup->woken = false;
    }
  });
  // news from a push channel's network thread ends the sleep at once
  platform::net::PushChannel::setWaker([eventsCanWake, wakeup] {
    if (eventsCanWake) {
      SDL_Event event{};
      event.type = SDL_USEREVENT;
      SDL_PushEvent(&event);
    } else {
      std::lock_guard lock(wakeup->mutex);
      wakeup->woken = true;
      wakeup->condition.notify_one();
    }
  });

  rt.loop.run();
  platform::net::PushChannel::setWaker({});
  if (!rt.failure.empty()) showStartupFailure(rt.failure);

  // Let go of the screen while the renderer and the display caches still exist.
  if (const auto& shown = rt.app->splash()) shown->dispose();
  platform::ui::FocusManager::shared().clearFocus();
  platform::ui::FocusManager::shared().setHost(nullptr);
  rt.stage->removeChildren();
  rt.app.reset();
  // The game's state goes while the renderer its pictures came from still exists; the
  // runtime (stage, renderer, loop) goes with this object.
  _lifetime->release();
  return rt.exitCode;
}

}  // namespace tessilon
