/*
 * Declares the panel with its column positions, its stored state and its pictures. The x constants
 * are offsets from the panel's left edge, and vertical positions come from the height given to
 * updateLayout.
 */
#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "tessilon/view/TessilonSprite.h"
#include "tessilon/view/effects/DoubleModeEffect.h"
#include "tessilon/view/interfaces/IScoreDisplay.h"

namespace tessilon {

/// One player's score panel: player type, five digits, multiplier badge and status,
/// left to right. Takes no touches.
class ScoreDisplay : public TessilonSprite, public IScoreDisplay {
 public:
  // Places on show, so 99999 is the highest score that is drawn in full.
  static constexpr int DIGITS = 5;
  static constexpr double TYPE_X = 17;
  static constexpr double DIGITS_X = 76;
  static constexpr double DIGIT_STEP = 24;
  static constexpr double BADGE_X = 209;
  // The layout takes the badge as a square of this size when it works out the centre: 209 + 22.5 =
  // 231.5.
  static constexpr double BADGE_HEIGHT = 45;
  static constexpr double STATUS_X = 258;
  static constexpr double COUNT_DELAY = 1.8;  ///< seconds before the digits count
  // Length of the count whatever the difference, so a large gain runs through the numbers faster
  // than a small one.
  static constexpr double COUNT_SECONDS = 0.4;
  static constexpr double FADE_SECONDS = 1;
  static constexpr double NAME_HEIGHT = 20;  ///< the name line just under the panel
  static constexpr double NAME_SIZE = 18;

  ScoreDisplay();
  ~ScoreDisplay() override;

  // IScoreDisplay
  void setPlayerType(std::int32_t type) override;
  // Animates towards the value; showPoints is the step that draws a number at once.
  void setPoints(std::int32_t value) override;
  void setStatus(std::int32_t status) override;
  void setActive(bool value) override;
  [[nodiscard]] Point statusGlobalCenter() const override;
  [[nodiscard]] Point multiplierGlobalCenter() const override;
  [[nodiscard]] Point pointsGlobalCenter() const override;
  void setMultiplier(std::int32_t value) override;
  void setMultiplierVisible(bool value) override;
  void updateLayout(const platform::display::Rectangle& area) override;
  void setPlayerName(const std::string& name) override;

  // state (tests)
  [[nodiscard]] const std::string& playerName() const { return _playerName; }
  [[nodiscard]] const platform::display::TextFieldPtr& nameField() const { return _nameField; }
  // The number drawn now, which lags behind the last setPoints while a count waits or runs.
  [[nodiscard]] std::int32_t shownPoints() const { return _pointsInternal; }
  [[nodiscard]] std::int32_t playerType() const { return _playerType; }
  [[nodiscard]] const std::shared_ptr<DoubleModeEffect>& badge() const { return _doubleModeEffect; }
  [[nodiscard]] const platform::display::ImagePtr& statusImage() const { return _statusImage; }
  [[nodiscard]] const std::array<platform::display::ImagePtr, DIGITS>& digits() const { return _digits; }

 protected:
  void createChildren() override;

 private:
  void showPoints(std::int32_t value);
  // Needs all children, so it does nothing before createChildren.
  void place();

  platform::display::ImagePtr _statusImage;
  platform::display::ImagePtr _nameIndicator;
  platform::display::TextFieldPtr _nameField;  ///< on the panel only while a name is set
  std::string _playerName;
  platform::display::SpritePtr _points;  ///< the digit group; also owns the count tween
  std::array<platform::display::ImagePtr, DIGITS> _digits;
  std::shared_ptr<DoubleModeEffect> _doubleModeEffect;
  // The last state asked for, not the alpha, which may still be fading towards it.
  bool _active = false;
  // Moves with each step of a count and is the start value of the next one. The target is held by
  // the tween alone.
  std::int32_t _pointsInternal = 0;
  std::int32_t _playerType = 0;
  std::int32_t _status = 0;
  // Never 1, since setMultiplier skips that value.
  std::int32_t _multiplier = 2;
  bool _multiplierVisible = false;
  // The default size equals one panel of a ScoreBar with its own default bounds: (672 - 46) / 2 =
  // 313.
  platform::display::Rectangle _bounds{0, 0, 313, 46};
};

}  // namespace tessilon
