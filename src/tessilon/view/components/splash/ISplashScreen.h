#pragma once

#include <string>

#include "platform/display/Texture.h"

namespace tessilon {

/// The picture with a progress label and bar that covers the screen while the game starts.
class ISplashScreen {
 public:
  // the start-up's progress steps (percent, task)
  static constexpr double PROGRESS_SHOWN = 5;
  static constexpr const char* TASK_SHOWN = "Creating the world...";
  static constexpr double PROGRESS_ROOT_MADE = 10;
  static constexpr const char* TASK_ROOT_MADE = "Bringing Tessilon to life...";
  static constexpr const char* TASK_LOADING = "Inventing Mathematics...";
  static constexpr double PROGRESS_LOADED = 95;
  static constexpr const char* TASK_LOADED = "Last Minute preparations...";
  static constexpr double PROGRESS_DONE = 100;
  static constexpr const char* TASK_DONE = "All done... ENJOY!";
  /// The percent shown while the assets load: 10 to 90 over the load's ratio.
  [[nodiscard]] static constexpr double loadingProgress(double ratio) { return 10 + 80 * ratio; }

  virtual ~ISplashScreen() = default;
  /// Stretches the splash over a screen of that size (pixels).
  virtual void setSize(double width, double height) = 0;
  /// Whether it can be shown: its picture has been read (or found missing).
  [[nodiscard]] virtual bool isReady() const = 0;
  /// The picture, or nullptr.
  [[nodiscard]] virtual platform::display::TexturePtr bitmap() const = 0;
  /// Shows "task [percent%]" and a bar filled to the percent.
  virtual void setProgress(double percent, const std::string& task) = 0;
  /// Lets go of the picture, the label and the bar.
  virtual void dispose() = 0;
};

}  // namespace tessilon
