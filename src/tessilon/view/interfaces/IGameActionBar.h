#pragma once

#include <cstdint>

#include "platform/display/DisplayObject.h"
#include "platform/display/Rectangle.h"
#include "tessilon/view/interfaces/IButton.h"
#include "tessilon/view/interfaces/IDisplayObject.h"

namespace tessilon {

/// The column of action buttons on the right. Dispatches the view events of its
/// buttons ("passClicked", "undoClicked", ...).
class IGameActionBar : public virtual IDisplayObject {
 public:
  ~IGameActionBar() override = default;

  virtual void updateLayout(const platform::display::Rectangle& area) = 0;
  [[nodiscard]] virtual bool foldEnabled() const = 0;
  virtual void setFoldEnabled(bool value) = 0;
  [[nodiscard]] virtual bool remainingEnabled() const = 0;
  virtual void setRemainingEnabled(bool value) = 0;  ///< accepted, shows nothing
  [[nodiscard]] virtual bool hintEnabled() const = 0;
  virtual void setHintEnabled(bool value) = 0;
  [[nodiscard]] virtual bool undoEnabled() const = 0;
  virtual void setUndoEnabled(bool value) = 0;
  virtual void setUndoStarVisible(bool value) = 0;
  [[nodiscard]] virtual bool changeEnabled() const = 0;
  virtual void setChangeEnabled(bool value) = 0;
  virtual void setChangeStarVisible(bool value) = 0;
  [[nodiscard]] virtual bool passEnabled() const = 0;
  virtual void setPassEnabled(bool value) = 0;
  [[nodiscard]] virtual bool powerUpsEnabled() const = 0;
  virtual void setPowerUpsEnabled(bool value) = 0;
  [[nodiscard]] virtual bool foldButtonVisible() const = 0;
  /// FOLD (true) or PASS (false) in the first place.
  virtual void setFoldButtonVisible(bool value) = 0;
  [[nodiscard]] virtual std::shared_ptr<IButton> passButton() const = 0;
  [[nodiscard]] virtual std::shared_ptr<IButton> foldButton() const = 0;
  [[nodiscard]] virtual std::shared_ptr<IButton> hintButton() const = 0;
  [[nodiscard]] virtual std::shared_ptr<IButton> changeButton() const = 0;
  [[nodiscard]] virtual std::shared_ptr<IButton> powerUpButton() const = 0;
  virtual void setHintCosts(std::int32_t value) = 0;  ///< accepted, shows nothing
  /// The changes-left text: the number and "x".
  virtual void setAvailableChanges(std::int32_t value) = 0;
  /// Opens the hint callout; its currency choice enabled as given.
  virtual void showHintCallout(bool tessilonsEnabled) = 0;
  virtual void setRefreshButtonVisible(bool value) = 0;
  [[nodiscard]] virtual bool refreshButtonEnabled() const = 0;
  virtual void setRefreshButtonEnabled(bool value) = 0;
  /// The line under REFRESH while the opponent moves: whom the player waits for and,
  /// without live updates, how they come; "" shows nothing.
  virtual void setWaitingText(const std::string& text) = 0;
};

}  // namespace tessilon
