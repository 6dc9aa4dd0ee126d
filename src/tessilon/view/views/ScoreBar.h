/*
 * Declares the score strip, which owns its two panels, the icon and the clock, and the sizes and
 * colours that its layout and clock use.
 */
#pragma once

#include <array>
#include <memory>

#include "platform/display/Image.h"
#include "platform/display/TextField.h"
#include "tessilon/view/TessilonSprite.h"
#include "tessilon/view/interfaces/IScoreBar.h"
#include "tessilon/view/views/ScoreDisplay.h"

namespace tessilon {

/// The score strip on top: two panels with the game-mode icon between them, and the
/// time-attack clock in place of the right panel. Takes no touches.
class ScoreBar : public TessilonSprite, public IScoreBar {
 public:
  // Free space on all four sides of the icon; it sets both the icon's size and the gap to the
  // panels.
  static constexpr double MARGIN = 2;
  static constexpr double CLOCK_WIDTH = 306;
  static constexpr double CLOCK_HEIGHT = 46;
  static constexpr std::uint32_t CLOCK_GREEN = 0x62A21D;
  static constexpr std::uint32_t CLOCK_RED = 0xBB2226;
  // Whole seconds left, this value included, at which the clock turns red.
  static constexpr int CLOCK_WARNING_SECONDS = 10;
  static constexpr double CLOCK_PULSE_SCALE = 1.4;
  static constexpr double CLOCK_PULSE_SECONDS = 0.18;

  ScoreBar();
  ~ScoreBar() override;

  // IScoreBar
  void setTimeDisplayVisible(bool value) override;
  void setTime(std::int32_t milliseconds) override;
  void setGameMode(std::int32_t mode) override;
  // Puts a panel on the bar. The bar keeps owning its two panels whether or not they are added.
  void addDisplay(const std::shared_ptr<IScoreDisplay>& display) override;
  void removeDisplay(const std::shared_ptr<IScoreDisplay>& display) override;
  [[nodiscard]] std::shared_ptr<IScoreDisplay> getDisplay(int index) const override;
  void updateLayout(const platform::display::Rectangle& area) override;

  /// The clock's text, as "m:ss" (tests).
  [[nodiscard]] static std::string clockText(std::int32_t milliseconds);
  [[nodiscard]] const platform::display::TextFieldPtr& timeDisplay() const { return _timeDisplay; }
  [[nodiscard]] const platform::display::ImagePtr& gameModeIcon() const { return _gameModeIcon; }

 protected:
  void createChildren() override;

 private:
  void place();

  std::array<std::shared_ptr<ScoreDisplay>, 2> _displays;
  // Null until the clock is first shown; setTime does nothing while it is null.
  platform::display::TextFieldPtr _timeDisplay;
  platform::display::ImagePtr _gameModeIcon;
  // Kept so that createChildren can pick the icon for a mode set earlier.
  std::int32_t _gameMode = 0;
  platform::display::Rectangle _bounds{0, 0, 672, 46};
};

}  // namespace tessilon
