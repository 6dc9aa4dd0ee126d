#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/display/Sprite.h"
#include "platform/mvc/Body.h"
#include "tessilon/interfaces/IBitmapProvider.h"
#include "tessilon/view/DisplayObjectAdapter.h"

namespace tessilon {

/// Base of the game's own views: a sprite that is a view (IDisplayObject), reads its
/// pictures from the one shared catalogue and builds its children in two steps.
///
/// 1. Constructed: name and log prefix are set, "initialize" is logged, `initialized` is
///    false. Data given now is only stored.
/// 2. First added to the stage: createChildren() runs once (later removals and
///    additions build nothing again). A subclass calls the base first, builds its
///    children from its stored values and sets `initialized` at the end.
/// 3. Initialised: data setters store the value and call applyData() at once.
class TessilonSprite : public DisplayObjectAdapter<platform::display::Sprite> {
 public:
  /// The one catalogue every view reads; set once at start-up before any view builds.
  static inline std::shared_ptr<const IBitmapProvider> bitmapProvider;

  /// `name`: the view's class name, for the log prefix.
  explicit TessilonSprite(std::string name);
  ~TessilonSprite() override;

  [[nodiscard]] const std::string& viewName() const { return _viewName; }
  [[nodiscard]] bool isInitialized() const { return initialized; }
  /// Moves one of the children to the top, over all the others.
  void bringToFront(const platform::display::DisplayObject* child);

 protected:
  /// Builds the children once the view is on the stage; the base only logs.
  virtual void createChildren();
  /// Brings the children up to date with the stored values; the base does nothing.
  virtual void applyData() {}
  void log(const std::string& msg, const std::vector<platform::mvc::Body>& params = {}) const;

  bool initialized = false;  ///< set by the subclass when its children are built

 private:
  std::string _viewName;
  std::string _logPrefix;                            ///< "[VIEW] " + name + " - "
  platform::display::ListenerId _stageListener = 0;  ///< 0 once the children were built
};

}  // namespace tessilon
