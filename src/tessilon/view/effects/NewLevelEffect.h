/*
 * Declares a badge that holds a level and the display objects showing it. The level can be set
 * before or after the build, as it is kept apart from the text field.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "platform/display/Image.h"
#include "platform/display/TextField.h"
#include "tessilon/view/TessilonSprite.h"
#include "tessilon/view/interfaces/IEffect.h"

namespace tessilon {

/// The big level star of a level-up: a title and the new level, centred on its position.
class NewLevelEffect : public TessilonSprite, public IEffect {
 public:
  // Fixed layout size; its half, 180 by 173, is the pivot, whatever the texture measures.
  static constexpr double WIDTH = 360;
  static constexpr double HEIGHT = 346;

  explicit NewLevelEffect(std::int32_t level = 0);

  void setLevel(std::int32_t level);
  [[nodiscard]] std::int32_t level() const { return _level; }
  [[nodiscard]] const std::shared_ptr<platform::display::TextField>& levelText() const { return _levelText; }

  // The badge has no animation of its own, so there is nothing to run or end.
  void start() override {}
  void stop() override {}

 protected:
  void createChildren() override;
  void applyData() override;

 private:
  std::int32_t _level;
  platform::display::ImagePtr _background;
  std::shared_ptr<platform::display::TextField> _title;
  // Null until createChildren has run with a provider.
  std::shared_ptr<platform::display::TextField> _levelText;
};

}  // namespace tessilon
