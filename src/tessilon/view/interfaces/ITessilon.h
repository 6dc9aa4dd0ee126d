#pragma once

#include <cstdint>
#include <memory>

#include "platform/display/DisplayObject.h"
#include "platform/display/Rectangle.h"
#include "platform/mvc/Body.h"
#include "tessilon/view/interfaces/IBoard.h"
#include "tessilon/view/interfaces/IDisplayObject.h"
#include "tessilon/view/interfaces/IDragLayer.h"
#include "tessilon/view/interfaces/IEffectLayer.h"
#include "tessilon/view/interfaces/IGameActionBar.h"
#include "tessilon/view/interfaces/IGeneralActionBar.h"
#include "tessilon/view/interfaces/IScoreBar.h"
#include "tessilon/view/interfaces/IStore.h"
#include "tessilon/view/interfaces/ITutorialLayer.h"
#include "tessilon/view/interfaces/popup/IPopUp.h"
#include "tessilon/view/interfaces/popup/IPopUpContent.h"

namespace tessilon {

/// The root view: the game screen in a drawer container, the effects layer, the drag
/// layer and, when shown, the pop-up and tutorial layers. A record, so it can travel as the body of
/// "START_UP". Dispatches "fastForwardClicked", "loginLogoutClicked", "popupShow" and
/// "popupHide".
class ITessilon : public virtual IDisplayObject {
 public:
  ~ITessilon() override = default;

  // child views (null before initialize())
  [[nodiscard]] virtual std::shared_ptr<IBoard> board() const = 0;
  [[nodiscard]] virtual std::shared_ptr<IStore> store() const = 0;
  [[nodiscard]] virtual std::shared_ptr<IScoreBar> scoreBar() const = 0;
  [[nodiscard]] virtual std::shared_ptr<IGameActionBar> gameActionBar() const = 0;
  [[nodiscard]] virtual std::shared_ptr<IGeneralActionBar> generalActionBar() const = 0;
  [[nodiscard]] virtual std::shared_ptr<IDragLayer> dragLayer() const = 0;
  /// Null until an effects layer is installed.
  [[nodiscard]] virtual std::shared_ptr<IEffectLayer> effectLayer() const = 0;
  /// Null until a pop-up frame is installed.
  [[nodiscard]] virtual std::shared_ptr<IPopUp> popUp() const = 0;
  /// The tutorial overlay; the first read makes one laid out to the last size, without
  /// putting it on the screen.
  [[nodiscard]] virtual std::shared_ptr<ITutorialLayer> tutorialLayer() = 0;
  /// True shows the tutorial overlay on top (making it when needed); false, when it
  /// shows, removes, disposes and forgets it. The effects and drag layers end above it.
  virtual void setTutorialLayerVisible(bool value) = 0;

  // state
  /// True: the game screen takes no touches and is drawn at alpha 0.75.
  virtual void setModal(bool value) = 0;
  /// True while the pop-up layer is on the root, its fade-out included.
  [[nodiscard]] virtual bool isPopUpVisible() const = 0;
  virtual void setSkipButtonVisible(bool value) = 0;
  virtual void setLoginButtonEnabled(bool value) = 0;
  virtual void setMenuButtonEnabled(bool value) = 0;
  /// Closes the drawer menu at once.
  virtual void hideMenu() = 0;
  virtual void setNumberOfMessages(std::int32_t count) = 0;
  /// Hides the fast-forward button.
  virtual void clear() = 0;
  virtual void showPopUp(const std::shared_ptr<IPopUpContent>& content) = 0;
  virtual void hidePopUp() = 0;
  /// Moves a child of the root to the top; anything else is ignored.
  virtual void bringToFront(const platform::display::DisplayObject* child) = 0;
  /// The account button's pictures and label for a logged-in or logged-out account.
  virtual void setAccountState(bool loggedIn) = 0;
  /// Lays everything out for the logical size (only width and height are read).
  virtual void updateLayout(const platform::display::Rectangle& size) = 0;

  /// The effects layer's display object, raised by "BRING_TO_FRONT".
  [[nodiscard]] virtual platform::display::DisplayObject* effectLayerObject() const = 0;
};

}  // namespace tessilon
