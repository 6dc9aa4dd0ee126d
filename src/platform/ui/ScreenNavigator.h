#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/tween/Juggler.h"
#include "platform/ui/Control.h"

namespace tessilon::platform::ui {

class ScreenNavigator;
using ScreenNavigatorPtr = std::shared_ptr<ScreenNavigator>;

/// Shows one of several named screens at a time, each sized to the navigator and clipped
/// to it. Changing the screen slides: the new screen comes in from the right (Forward)
/// or the left (Back) while the old one leaves to the other side, over TRANSITION_SECONDS
/// on the juggler (at once without one). A screen is made by its factory on its first
/// show and kept. CHANGE is dispatched when a new screen is shown, TRANSITION_COMPLETE
/// when its slide has ended.
class ScreenNavigator : public Control {
 public:
  static constexpr const char* TRANSITION_COMPLETE = "transitionComplete";
  static constexpr double TRANSITION_SECONDS = 0.3;
  enum class Direction { Forward, Back, None };
  using Factory = std::function<display::DisplayObjectPtr()>;

  explicit ScreenNavigator(std::shared_ptr<tween::Juggler> juggler = nullptr);
  ~ScreenNavigator() override;
  [[nodiscard]] static ScreenNavigatorPtr make(std::shared_ptr<tween::Juggler> juggler = nullptr) {
    return std::make_shared<ScreenNavigator>(std::move(juggler));
  }

  void addScreen(const std::string& id, Factory factory);
  [[nodiscard]] bool hasScreen(const std::string& id) const { return _factories.contains(id); }
  /// Shows a screen; an unknown id or the shown screen changes nothing. A slide still
  /// running ends at once first.
  void showScreen(const std::string& id, Direction direction = Direction::Forward);
  [[nodiscard]] const std::string& activeScreenId() const { return _activeId; }
  [[nodiscard]] display::DisplayObjectPtr activeScreen() const;
  /// A screen that was made already, or nullptr.
  [[nodiscard]] display::DisplayObjectPtr screen(const std::string& id) const;
  [[nodiscard]] bool isTransitioning() const { return static_cast<bool>(_leaving); }

 protected:
  void update() override;

 private:
  void finishTransition();
  std::shared_ptr<tween::Juggler> _juggler;
  std::map<std::string, Factory> _factories;
  std::map<std::string, display::DisplayObjectPtr> _screens;
  std::string _activeId;
  display::DisplayObjectPtr _leaving;  ///< the screen sliding out
  std::shared_ptr<tween::Tweenable> _owner;
};

}  // namespace tessilon::platform::ui
