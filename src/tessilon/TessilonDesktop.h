#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tessilon::platform::runtime {
class Clock;
class EventLoop;
class Settings;
}  // namespace tessilon::platform::runtime

namespace tessilon {

class GameLifetime;
class SystemVO;

/// The entry of the Linux desktop build: fills the configuration record, makes the
/// tracker, opens the window and runs the game's one event loop until the window closes.
///
/// Window events become the game's input: the mouse is the single touch, a size change
/// rescales the design, losing focus or minimising goes to the background (1 frame per
/// second, the match paused and saved), coming back resumes; closing saves as going to
/// the background does.
class TessilonDesktop {
 public:
  static constexpr const char* PLATFORM = "Linux";
  static constexpr const char* GAME_ID = "tessilon";
  static constexpr const char* ONLINE_SETTING = "online.enabled";
  static constexpr const char* BACKEND_KEY_SETTING = "backend.key";
  static constexpr const char* BACKEND_URL_SETTING = "backend.url";
  static constexpr const char* BACKEND_APP_ID_SETTING = "backend.appId";
  static constexpr const char* DEFAULT_BACKEND_URL = "http://127.0.0.1:1337/parse";
  /// The local store that keeps this installation's id for the game backend.
  static constexpr const char* INSTALLATION_STORE = "tessilon_installation";
  static constexpr const char* PRO_LINK_SETTING = "store.pro";
  static constexpr const char* ZEPHRAND_LINK_SETTING = "store.zephrand";
  static constexpr std::int64_t MEASURE_SECONDS = 10;

  struct Options {
    std::chrono::steady_clock::time_point processStart = std::chrono::steady_clock::now();
    /// Print the time to the first frame of the game screen and the resident memory, then quit.
    bool measureStartup = false;
    /// Print the resident memory at the first frame of the game screen and again once the
    /// splash has faded and only decorations move, then quit.
    bool measureMemory = false;
    /// Print the CPU time and the frames drawn over MEASURE_SECONDS of the game screen
    /// of a new match left alone, then over as long with an animation running, then quit.
    bool measureIdle = false;
    /// With measureIdle: one of IDLE_SCREENS left alone instead ("": the game screen, then
    /// the animation).
    std::string measureScreen;
    /// The window's size in points (0: the design's 960 x 640).
    int windowWidth = 0;
    int windowHeight = 0;
    /// Plays this many of the player's moves through synthetic mouse events, then quits.
    int autoplayMoves = 0;
    /// Where to write a screenshot of the last frame before quitting ("" for none).
    std::string screenshot;
    /// Quit this long after the game screen shows (-1: never, the player closes the window).
    std::int64_t quitAfterMs = -1;
    /// SDL render driver ("" picks the best).
    std::string driver;
  };

  /// What the command line asks for.
  struct CommandLine {
    enum class Action { Run, Version, Help, Refuse };
    Action action = Action::Run;
    Options options;
    std::string error;  ///< for Refuse: one line naming the option
  };
  /// The screens --measure-idle can measure: the first tutorial step a new player reads,
  /// the game screen of a new match, it with the drawer menu open, it with a pop-up.
  static constexpr std::array<const char*, 4> IDLE_SCREENS{"tutorial", "game", "drawer", "popup"};
  /// The render drivers --driver takes.
  static constexpr std::array<const char*, 3> RENDER_DRIVERS{"opengles2", "opengl", "software"};

  /// Reads the arguments after the program's name.
  [[nodiscard]] static CommandLine parseCommandLine(const std::vector<std::string>& args);
  /// Why the window cannot be shown on the video driver SDL picked, or nothing. SDL falls
  /// back to its offscreen driver without a display; only asking for it runs without one.
  [[nodiscard]] static std::optional<std::string> displayProblem(const std::string& videoDriver,
                                                                 const std::string& requestedDriver);

  explicit TessilonDesktop(Options options);
  ~TessilonDesktop();

  /// Runs until the window closes; the process's exit code.
  int run();

  /// Fills the configuration record for this platform from the settings.
  static void fillSystem(SystemVO& system, const platform::runtime::Settings& settings,
                         platform::runtime::EventLoop* loop,
                         std::shared_ptr<const platform::runtime::Clock> clock);

  /// Installs the game-backend client (the settings' server, application id and
  /// key), the push service (none on this platform) and the server clock; before
  /// the facade is made, which takes the backend's current player.
  static void installBackend(const platform::runtime::Settings& settings, platform::runtime::EventLoop& loop,
                             std::shared_ptr<const platform::runtime::Clock> clock);

  /// The resident set size of this process in bytes (0 when it cannot be read).
  [[nodiscard]] static std::int64_t residentBytes();
  /// CPU seconds this process (all its threads) has used so far.
  [[nodiscard]] static double cpuSeconds();

 private:
  struct Runtime;
  /// The first frame of the game screen was drawn.
  void onGameScreen();
  /// One synthetic move of the player, when it is the player's turn: a drag of a tile
  /// that fits, or a pass (a fold when the rules say so) when none does.
  void autoplayStep();
  /// Prints what autoplay did and quits.
  void autoplayReport(const char* why);
  /// A first start shows the tutorial; measurements and autoplay play a new match instead.
  void leaveTheTutorial();
  /// Start-up stopped: the log line is written; a message box tells the player too.
  void showStartupFailure(const std::string& message) const;
  /// The idle and animated measurements of measureIdle, then quits.
  void measureIdle();

  Options _options;
  std::unique_ptr<Runtime> _rt;
  std::unique_ptr<GameLifetime> _lifetime;  ///< made with this object, released before the runtime
};

}  // namespace tessilon
