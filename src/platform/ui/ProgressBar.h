#pragma once

#include <memory>

#include "platform/display/DisplayObject.h"
#include "platform/ui/Control.h"

namespace tessilon::platform::ui {

class ProgressBar;
using ProgressBarPtr = std::shared_ptr<ProgressBar>;

/// A horizontal bar: a track skin over the whole bar and a fill skin that grows from the
/// left edge with the value.
///
/// The fill never draws shorter than its natural width (the caps of a scale-3 fill stay
/// whole): its width is natural + ratio * (bar width - padding - natural), with
/// ratio = (value - minimum) / (maximum - minimum) clamped to [0, 1] (0 when the range
/// is empty). A ratio of 0 hides the fill. Without an explicit size the bar takes the
/// track's size.
class ProgressBar : public Control {
 public:
  explicit ProgressBar(display::DisplayObjectPtr track = nullptr, display::DisplayObjectPtr fill = nullptr);
  [[nodiscard]] static ProgressBarPtr make(display::DisplayObjectPtr track, display::DisplayObjectPtr fill) {
    return std::make_shared<ProgressBar>(std::move(track), std::move(fill));
  }

  // value
  [[nodiscard]] double value() const { return _value; }
  void setValue(double value);  ///< dispatches CHANGE when it changed
  [[nodiscard]] double minimum() const { return _minimum; }
  void setMinimum(double value);
  [[nodiscard]] double maximum() const { return _maximum; }
  void setMaximum(double value);
  [[nodiscard]] double ratio() const;

  // skins
  void setTrack(display::DisplayObjectPtr track);
  void setFill(display::DisplayObjectPtr fill);
  [[nodiscard]] const display::DisplayObjectPtr& track() const { return _track; }
  [[nodiscard]] const display::DisplayObjectPtr& fill() const { return _fill; }
  /// Insets of the fill inside the track.
  void setPadding(double top, double right, double bottom, double left);

 protected:
  void initialize() override;
  void update() override;
  [[nodiscard]] display::Rectangle measure() const override;

 private:
  display::DisplayObjectPtr _track;
  display::DisplayObjectPtr _fill;
  double _fillNaturalWidth = 0;
  double _trackWidth = 0, _trackHeight = 0;  ///< natural size of the track
  double _value = 0, _minimum = 0, _maximum = 1;
  double _padTop = 0, _padRight = 0, _padBottom = 0, _padLeft = 0;
};

}  // namespace tessilon::platform::ui
