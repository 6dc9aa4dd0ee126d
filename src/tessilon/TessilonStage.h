#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/assets/AssetManager.h"
#include "platform/assets/TextureFactory.h"
#include "platform/display/Stage.h"
#include "platform/runtime/EventLoop.h"
#include "tessilon/view/components/splash/BaseSplashScreen.h"

namespace tessilon {

class Tessilon;

/// Owns the start-up sequence and the application's life in the window: shows the
/// splash with its progress, makes the root view and the facade, loads the assets,
/// starts the game through the facade, fades the splash out; scales the 960 x 640
/// design to the window; and handles going to the background and coming back.
///
/// Start-up, one step per frame or 10 ms delay so the splash can show its progress:
///   1. start(): listens for frames;
///   2. first frame with a ready splash: sized, 5 %, shown on top;
///   3. next frame: 10 ms later initizalize() lays out, 10 ms later the root view is made;
///   4. root made: 10 %; 10 ms later the facade is made and the assets load (10 to 90 %);
///   5. assets in: 95 %, catalogue, image pool, root initialize(), facade startUp
///      (the start-up command), layout again; 10 ms later the splash fades (100 %).
class TessilonStage {
 public:
  static constexpr std::int64_t STEP_DELAY_MS = 10;
  static constexpr double DESIGN_WIDTH = 960;
  static constexpr double DESIGN_HEIGHT = 640;
  static constexpr double MAX_SCALE = 100;
  static constexpr int MIN_VIEWPORT = 32;  ///< pixels on either side
  /// Frames per second while only decorations (endless pulses and glows) animate: a
  /// reading player's screen (the tutorial's pulsing finger) costs well under 2% of a core.
  static constexpr int DECORATION_FRAME_RATE = 5;

  /// How a window of w x h pixels shows the design: one uniform scale; one logical
  /// side stays at its design size, the other grows so the design fills the window.
  struct Scaling {
    double scale;
    double logicalWidth;
    double logicalHeight;
    int viewportWidth;
    int viewportHeight;
  };
  /// None when the window is too small (a viewport side under 32 pixels) or the scale
  /// would pass 100: such a size is ignored.
  [[nodiscard]] static std::optional<Scaling> scalingFor(double width, double height);

  /// What the stage needs of the program; all must outlive the stage.
  struct Environment {
    platform::runtime::EventLoop* loop = nullptr;
    platform::assets::TextureFactory* textures = nullptr;
    platform::assets::AssetManager::FileReader reader;  ///< empty: plain files
    std::string assetsBase;                             ///< base of the asset paths
  };

  /// `splash` may be null (no splash: the steps run without one).
  TessilonStage(Environment environment, std::shared_ptr<platform::display::Stage> stage,
                std::shared_ptr<BaseSplashScreen> splash, bool handleLostContext = true,
                bool pauseWhenInactive = true);
  ~TessilonStage();
  TessilonStage(const TessilonStage&) = delete;
  TessilonStage& operator=(const TessilonStage&) = delete;

  // lifecycle
  /// Step 1: the stage is placed; start-up runs on the loop from here on.
  void start();
  /// The window's size in pixels changed (also the first size, before start()).
  void resize(int width, int height);
  /// Foreground (true) or background (false).
  void setActive(bool value);
  /// Closing the window: saves as going to the background does (nothing when already
  /// in the background, which saved then).
  void close();

  // observers
  /// Called with every accepted scaling (the renderer takes the logical size).
  std::function<void(const Scaling&)> onScaling;
  /// Called once, right after the start-up command (the next frame draws the game screen).
  std::function<void()> onStarted;
  /// Start-up stopped: an asset could not be loaded or the screen could not be built
  /// from it (the message names the file). Called at most once; the splash stays.
  std::function<void(const std::string& message)> onFailure;

  // state
  [[nodiscard]] bool pauseWhenInactive() const { return _pauseWhenInactive; }
  [[nodiscard]] bool splashAdded() const { return _splashAdded; }
  [[nodiscard]] bool started() const { return _started; }
  [[nodiscard]] bool failed() const { return _failed; }
  /// False while in the background: the screen is neither advanced nor drawn.
  [[nodiscard]] bool rendering() const { return _rendering; }
  /// Whether the loop must run a frame: the stage changed since it was last drawn, the
  /// screen's animations run (in the foreground), or start-up waits for the splash. The
  /// loop's frame demand; whoever draws the stage clears its damage. While only
  /// decorations animate, a frame is wanted DECORATION_FRAME_RATE times a second.
  [[nodiscard]] bool wantsFrame() const;
  /// Milliseconds until decorations want their next frame (0: now), or -1 when anything
  /// else animates or nothing does.
  [[nodiscard]] std::int64_t nextDecorationMs() const;
  [[nodiscard]] const std::shared_ptr<Tessilon>& root() const { return _root; }
  [[nodiscard]] const std::shared_ptr<BaseSplashScreen>& splash() const { return _splash; }
  [[nodiscard]] const std::optional<Scaling>& scaling() const { return _scaling; }
  [[nodiscard]] const std::shared_ptr<platform::display::Stage>& stage() const { return _stage; }

  /// The start-up step run 10 ms after the frame that follows the showing of the splash.
  void initizalize();

 private:
  void onFrame(double dt);
  void applyActivation(bool value);
  void applyResize();
  void makeRoot();
  void loadAssets();
  void assetsLoaded();
  /// Start-up ends here: logged, shown on the splash and told to onFailure, once.
  void fail(const std::string& message);
  void fadeSplash();
  void later(std::function<void()> fn);

  Environment _env;
  std::shared_ptr<platform::display::Stage> _stage;
  std::shared_ptr<BaseSplashScreen> _splash;  ///< null once removed
  bool _handleLostContext;
  bool _pauseWhenInactive;
  bool _splashAdded = false;
  bool _failed = false;
  bool _errorHandlerSet = false;   ///< start() set the loop's, which holds this
  bool _waitingForSplash = false;  ///< frames check the splash until it shows
  bool _splashFrameSeen = false;   ///< the frame after the showing has come
  bool _started = false;           ///< the start-up command has run
  bool _rendering = true;
  bool _active = true;
  std::shared_ptr<Tessilon> _root;  ///< the "GPU framework" exists once this is set
  int _width = static_cast<int>(DESIGN_WIDTH);
  int _height = static_cast<int>(DESIGN_HEIGHT);
  std::optional<Scaling> _scaling;
  platform::runtime::ListenerId _frameListener = 0;
  platform::runtime::ListenerId _decorationPoller = 0;  ///< wakes the loop for decorations
  std::int64_t _lastFrameMs = 0;                        ///< when the screen last moved on
  std::vector<platform::runtime::TimerId> _pending;     ///< delayed steps, cancelled with the stage
};

}  // namespace tessilon
