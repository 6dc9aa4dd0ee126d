#pragma once

#include <limits>
#include <memory>
#include <optional>

#include "platform/display/Sprite.h"

namespace tessilon::platform::ui {

class Control;
using ControlPtr = std::shared_ptr<Control>;

/// Base of the ui components: a sprite with a one-time initialise step and an explicit
/// size.
///
/// Lifecycle: the constructor only stores values. The first time the control reaches
/// the stage it stops listening for that, runs initialize() once (build children there)
/// and then update(). Later removals and additions build nothing again. Setters call
/// invalidate(), which runs update() at once when the control is initialised and does
/// nothing before (initialisation picks the stored values up).
///
/// Size: setWidth/setHeight give the control an explicit size instead of scaling it;
/// without one a dimension is measured by the subclass (measure()). Both are clamped to
/// [minimum, maximum]. The bounds are the box (0, 0, width, height).
class Control : public display::Sprite {
 public:
  Control();
  ~Control() override;

  // lifecycle
  [[nodiscard]] bool isInitialized() const { return _initialized; }
  /// Runs update() now when initialised; before that the values wait for initialize().
  void invalidate();

  // size
  void setWidth(double value) override;
  void setHeight(double value) override;
  void setSize(double width, double height);
  /// Back to the measured size in one dimension.
  void clearExplicitWidth();
  void clearExplicitHeight();
  [[nodiscard]] std::optional<double> explicitWidth() const { return _explicitWidth; }
  [[nodiscard]] std::optional<double> explicitHeight() const { return _explicitHeight; }
  void setMinWidth(double value);
  void setMaxWidth(double value);
  void setMinHeight(double value);
  void setMaxHeight(double value);
  [[nodiscard]] double minWidth() const { return _minWidth; }
  [[nodiscard]] double maxWidth() const { return _maxWidth; }
  /// The size the control lays itself out in (unscaled, local).
  [[nodiscard]] double actualWidth() const;
  [[nodiscard]] double actualHeight() const;

  // display object
  [[nodiscard]] display::Rectangle getBounds(const display::DisplayObject* targetSpace) const override;

 protected:
  /// Builds the children, once, when the control first reaches the stage.
  virtual void initialize() {}
  /// Brings the children up to date with the stored values (after initialize() and on
  /// every invalidate() from then on).
  virtual void update() {}
  /// The natural size of the content, for dimensions without an explicit size. The base
  /// measures the children.
  [[nodiscard]] virtual display::Rectangle measure() const;
  /// Called when the actual size may have changed; the base runs invalidate().
  virtual void sizeChanged() { invalidate(); }

 private:
  void onAddedToStage();
  bool _initialized = false;
  display::ListenerId _stageListener = 0;  ///< 0 once the first addition was seen
  std::optional<double> _explicitWidth;
  std::optional<double> _explicitHeight;
  double _minWidth = 0;
  double _maxWidth = std::numeric_limits<double>::infinity();
  double _minHeight = 0;
  double _maxHeight = std::numeric_limits<double>::infinity();
};

}  // namespace tessilon::platform::ui
