#pragma once

#include <functional>
#include <memory>

#include "platform/display/DisplayObject.h"
#include "platform/display/Quad.h"
#include "platform/display/TouchEvent.h"
#include "platform/ui/Control.h"

namespace tessilon::platform::ui {

class Callout;
using CalloutPtr = std::shared_ptr<Callout>;

/// A box with a content, shown on the stage beside an origin object (a button, say):
/// a background skin stretched behind the content, with padding around it.
///
/// show() makes the callout with `calloutFactory` (or a plain one), puts it on the
/// origin's stage, above everything, and places it on the asked side of the origin's
/// stage bounds, centred along that side and kept inside the stage. A modal callout lies
/// over a transparent cover of the whole stage, so nothing below takes touches while it
/// shows. A touch that begins outside the callout closes it (unless
/// closeOnTouchBeganOutside is off). close() takes it and the cover off the stage,
/// disposes the content when disposeContent is on, and dispatches CLOSE once.
class Callout : public Control {
 public:
  enum class Direction { Any, Up, Down, Left, Right };
  using Factory = std::function<CalloutPtr()>;
  /// Makes every callout that show() opens; the owner of the screen installs it.
  static inline Factory calloutFactory;

  Callout();
  ~Callout() override;
  [[nodiscard]] static CalloutPtr make() { return std::make_shared<Callout>(); }

  /// Opens a callout with the content beside the origin, which must be on a stage
  /// (nullptr otherwise).
  static CalloutPtr show(display::DisplayObjectPtr content, const display::DisplayObject& origin,
                         Direction direction = Direction::Any, bool isModal = true);

  // parts
  void setContent(display::DisplayObjectPtr content);
  [[nodiscard]] const display::DisplayObjectPtr& content() const { return _content; }
  void setBackgroundSkin(display::DisplayObjectPtr skin);
  [[nodiscard]] const display::DisplayObjectPtr& backgroundSkin() const { return _background; }
  void setPadding(double top, double right, double bottom, double left);

  // behaviour
  void setCloseOnTouchBeganOutside(bool value) { _closeOnTouchBeganOutside = value; }
  void setDisposeContent(bool value) { _disposeContent = value; }
  [[nodiscard]] bool isOpen() const { return _open; }
  void close();

  /// Places the callout beside a rectangle (stage coordinates) inside a stage size.
  void positionBeside(const display::Rectangle& origin, Direction direction, double stageWidth,
                      double stageHeight);

 protected:
  void update() override;
  [[nodiscard]] display::Rectangle measure() const override;

 private:
  void layoutParts();
  display::DisplayObjectPtr _content;
  display::DisplayObjectPtr _background;
  std::shared_ptr<display::Quad> _cover;  ///< modal cover, on the stage while open
  std::weak_ptr<display::DisplayObject> _stage;
  display::ListenerId _stageListener = 0;
  double _padTop = 0, _padRight = 0, _padBottom = 0, _padLeft = 0;
  bool _closeOnTouchBeganOutside = true;
  bool _disposeContent = true;
  bool _open = false;
};

}  // namespace tessilon::platform::ui
