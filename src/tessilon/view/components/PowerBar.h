/*
 * Declares a bar whose two numbers live in plain members and are copied to text fields on each
 * refresh, so they can be set and read before the fields exist.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/Image.h"
#include "platform/display/TextField.h"
#include "tessilon/view/TessilonSprite.h"
#include "tessilon/view/interfaces/IPowerBar.h"

namespace tessilon {

class PowerBar;
using PowerBarPtr = std::shared_ptr<PowerBar>;

/// The player's level (in the star) and currency balance (below it). Takes no touches;
/// flattened after each change.
class PowerBar : public TessilonSprite, public IPowerBar {
 public:
  PowerBar();
  ~PowerBar() override;

  [[nodiscard]] std::int32_t level() const override { return _level; }
  void setLevel(std::int32_t value) override;
  [[nodiscard]] std::int32_t points() const override { return _points; }
  void setPoints(std::int32_t value) override;
  // Has no effect on this bar.
  void setTitle(const std::string& value) override;

  // Both field getters return null until createChildren() has run.
  [[nodiscard]] const platform::display::TextFieldPtr& levelField() const { return _levelField; }
  [[nodiscard]] const platform::display::TextFieldPtr& pointsField() const { return _pointsField; }

 protected:
  void createChildren() override;
  void applyData() override;

 private:
  // -1 stands for no level and shows as an empty text. With the start value 0, setLevel(0) on a
  // new bar returns early, and createChildren() still shows "0".
  std::int32_t _level = 0;
  std::int32_t _points = 0;
  platform::display::ImagePtr _background;
  platform::display::TextFieldPtr _levelField;
  platform::display::TextFieldPtr _pointsField;
};

}  // namespace tessilon
