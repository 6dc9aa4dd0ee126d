#pragma once

#include <memory>
#include <optional>

#include "platform/display/DisplayObject.h"
#include "platform/display/Quad.h"
#include "platform/tween/Juggler.h"
#include "platform/ui/Control.h"

namespace tessilon::platform::ui {

class DrawerContainer;
using DrawerContainerPtr = std::shared_ptr<DrawerContainer>;

/// A content with a drawer at its left edge. The drawer lies below the content; opening
/// slides the content right by the drawer's width and uncovers the drawer.
///
/// While the drawer is open or moving, a transparent cover lies over the content: a tap
/// on the content closes the drawer and does not reach the content. Opening by gesture
/// is not offered; the owner calls toggleLeftDrawer() (a MENU button, say).
///
/// Animation: toggleLeftDrawer() moves the drawer over `duration` seconds (default
/// DEFAULT_DURATION, ease-out) on the juggler; a duration of 0, or no juggler, moves it at
/// once. isLeftDrawerOpen() answers the state asked for, at once. A toggle during a move
/// turns back from where the drawer is. OPEN and CLOSE go out when a move ends.
///
/// Size: explicit, or the content's. The drawer keeps its own size.
class DrawerContainer : public Control {
 public:
  static constexpr double DEFAULT_DURATION = 0.25;

  explicit DrawerContainer(std::shared_ptr<tween::Juggler> juggler = nullptr);
  [[nodiscard]] static DrawerContainerPtr make(std::shared_ptr<tween::Juggler> juggler = nullptr) {
    return std::make_shared<DrawerContainer>(std::move(juggler));
  }
  ~DrawerContainer() override;

  // parts
  void setContent(display::DisplayObjectPtr content);
  [[nodiscard]] const display::DisplayObjectPtr& content() const { return _content; }
  void setLeftDrawer(display::DisplayObjectPtr drawer);
  [[nodiscard]] const display::DisplayObjectPtr& leftDrawer() const { return _drawer; }

  // opening and closing
  [[nodiscard]] bool isLeftDrawerOpen() const { return _open; }
  /// Opens a closed drawer, closes an open one; a negative duration means the default.
  void toggleLeftDrawer(double duration = -1);
  void openLeftDrawer(double duration = -1);
  void closeLeftDrawer(double duration = -1);
  /// How far the drawer is out: 0 closed, 1 open.
  [[nodiscard]] double openRatio() const { return _ratio; }
  [[nodiscard]] bool isAnimating() const { return _animating; }

 protected:
  void update() override;
  [[nodiscard]] display::Rectangle measure() const override;

 private:
  void moveTo(bool open, double duration);
  void applyRatio(double ratio);
  [[nodiscard]] double drawerWidth() const;
  std::shared_ptr<tween::Juggler> _juggler;
  display::DisplayObjectPtr _content;
  display::DisplayObjectPtr _drawer;
  std::shared_ptr<display::Quad> _cover;         ///< takes taps on the content while open
  std::shared_ptr<tween::Tweenable> _moveOwner;  ///< identity of the move tween
  bool _open = false;
  bool _animating = false;
  double _ratio = 0;
};

}  // namespace tessilon::platform::ui
