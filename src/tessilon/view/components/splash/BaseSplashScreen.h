#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/tween/Juggler.h"
#include "tessilon/view/components/splash/ISplashScreen.h"

namespace tessilon {

/// A splash of a progress label over a white progress bar, sized to the screen; it takes
/// no touches. Subclasses add the picture beneath and call addLabel().
///
/// Geometry for a splash of W x H (the design is 640 high):
///   label: x 0, width W, y = H - 100 H / 640, font size 32 H / 640, black, bold, centred;
///   bar:   x = W / 10, y = label y - 8 H / 640, width W - 2 W / 10, height 48 H / 640,
///          a 2-pixel white outline, filled in white to the percent.
class BaseSplashScreen : public platform::display::Sprite, public ISplashScreen {
 public:
  static constexpr const char* LOADING_TEXT = "LOADING...";
  static constexpr double DESIGN_HEIGHT = 640;
  static constexpr double LABEL_FONT_SIZE = 32;
  static constexpr std::uint32_t LABEL_COLOR = 0x000000;
  static constexpr std::uint32_t BAR_COLOR = 0xffffff;
  static constexpr double BAR_LINE_WIDTH = 2;
  static constexpr double FADE_SECONDS = 0.7;
  static constexpr double FADE_SCALE = 3;

  /// `fontName` is the bitmap font of the label (registered with TextField; an unknown
  /// font leaves the label blank).
  explicit BaseSplashScreen(std::string fontName);

  // ISplashScreen
  void setSize(double width, double height) override;
  [[nodiscard]] bool isReady() const override { return false; }
  [[nodiscard]] platform::display::TexturePtr bitmap() const override { return nullptr; }
  void setProgress(double percent, const std::string& task) override;
  void dispose() override;

  /// Shows a text without percent and hides the bar: why the start-up cannot go on
  /// (a missing asset), for the player to read before the program ends.
  void showMessage(const std::string& text);

  /// Grows the splash to three times its size while it fades out over 0.7 s, keeping it
  /// centred on a screen of the given size; at the end it is removed from its parent and
  /// disposed, then `onComplete` runs.
  void fadeOut(platform::tween::Juggler& juggler, double screenWidth, double screenHeight,
               std::function<void()> onComplete = {});

  // what it shows (tests, subclasses)
  [[nodiscard]] const platform::display::TextFieldPtr& progressLabel() const { return _progressLabel; }
  [[nodiscard]] const std::shared_ptr<platform::display::Sprite>& progressBar() const { return _progressBar; }
  /// The bar's outer rectangle and its filled part, in the bar's coordinates.
  [[nodiscard]] platform::display::Rectangle barFrame() const { return _barFrame; }
  [[nodiscard]] platform::display::Rectangle barFill() const;

 protected:
  /// Makes the label and the bar and adds the bar, then the label (drawn over it).
  void addLabel();
  /// Stretches the picture, if any, over the size (subclasses).
  virtual void sizePicture(double width, double height);

 private:
  void applyFormat();
  void drawBar(double percent);

  std::string _fontName;
  platform::display::TextFieldPtr _progressLabel;           ///< null until addLabel, and after dispose
  std::shared_ptr<platform::display::Sprite> _progressBar;  ///< outline and fill quads
  std::shared_ptr<platform::display::Quad> _barFillQuad;
  std::shared_ptr<platform::display::Quad> _outline[4];  ///< top, bottom, left, right
  platform::display::Rectangle _barFrame;                ///< the outlined rectangle
  double _percent = 0;                                   ///< the last progress
  double _width = 0;
  double _height = 0;
  double _fontSize = LABEL_FONT_SIZE;
};

}  // namespace tessilon
