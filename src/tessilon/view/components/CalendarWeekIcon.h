/*
 * Declares an icon that keeps its week number apart from the field that draws it, so the number
 * can be set and read before the children exist.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "platform/display/Image.h"
#include "platform/display/TextField.h"
#include "tessilon/view/TessilonSprite.h"
#include "tessilon/view/interfaces/ICalendarIcon.h"

namespace tessilon {

class CalendarWeekIcon;
using CalendarWeekIconPtr = std::shared_ptr<CalendarWeekIcon>;

/// A calendar leaf with a week number in green. Takes no touches.
class CalendarWeekIcon : public TessilonSprite, public ICalendarIcon {
 public:
  CalendarWeekIcon();
  ~CalendarWeekIcon() override;

  [[nodiscard]] std::int32_t week() const override { return _week; }
  void setWeek(std::int32_t value) override;
  // Null until createChildren() has run.
  [[nodiscard]] const platform::display::TextFieldPtr& weekField() const { return _weekField; }

 protected:
  void createChildren() override;
  void applyData() override;

 private:
  // The icon shows "0" if it is built before setWeek() is called.
  std::int32_t _week = 0;
  platform::display::ImagePtr _background;
  platform::display::TextFieldPtr _weekField;
};

}  // namespace tessilon
