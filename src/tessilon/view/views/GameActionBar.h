/*
 * Declares a sprite that is driven through IGameActionBar: callers push flags, texts and a
 * rectangle in, and presses come back as events. The enabled getters answer from the bar's own
 * flags and not from the buttons, except for refreshButtonEnabled, so they are valid before the
 * children are built. The button getters return an empty pointer until createChildren has run. A
 * setter that keeps a flag must therefore update both the flag and, if present, the button, or the
 * two drift apart.
 */
#pragma once

#include <memory>

#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/ui/Callout.h"
#include "tessilon/view/TessilonSprite.h"
#include "tessilon/view/components/buttons/ActionButton.h"
#include "tessilon/view/interfaces/IGameActionBar.h"

namespace tessilon {

/// The action column on the right: PASS or FOLD, UNDO, HINT, CHANGE and POWER UP in a
/// centred column, or CHAT, LOBBY and REFRESH in an online match while the opponent is
/// to move; the hint callout with its two choices. Holds no game state.
class GameActionBar : public TessilonSprite, public IGameActionBar {
 public:
  // Width and height fill the default bounds, so that the bar can be laid out before the first
  // updateLayout.
  static constexpr double WIDTH = 160;
  static constexpr double HEIGHT = 594;
  // Side of a button as the layout counts it; the column, the trio and the callout choices are all
  // spaced by it.
  static constexpr double ACTION_BUTTON_SIZE = 102;
  /// The changes-left count: the strip of the CHANGE button's face right of its icon.
  static constexpr double CHANGES_X = 79;
  // The strip ends at 79 + 22 = 101, just inside the 102 wide button.
  static constexpr double CHANGES_WIDTH = 22;
  // Lower limit for the space between buttons, and the fixed space between the two hint choices.
  static constexpr double MIN_GAP = 10;

  GameActionBar();
  ~GameActionBar() override;

  // IGameActionBar
  void updateLayout(const platform::display::Rectangle& area) override;
  [[nodiscard]] bool foldEnabled() const override { return _foldEnabled; }
  void setFoldEnabled(bool value) override;
  [[nodiscard]] bool remainingEnabled() const override { return _remainingEnabled; }
  void setRemainingEnabled(bool value) override { _remainingEnabled = value; }
  [[nodiscard]] bool hintEnabled() const override { return _hintEnabled; }
  void setHintEnabled(bool value) override;
  [[nodiscard]] bool undoEnabled() const override { return _undoEnabled; }
  void setUndoEnabled(bool value) override;
  void setUndoStarVisible(bool value) override;
  [[nodiscard]] bool changeEnabled() const override { return _changeEnabled; }
  void setChangeEnabled(bool value) override;
  void setChangeStarVisible(bool value) override;
  [[nodiscard]] bool passEnabled() const override { return _passEnabled; }
  void setPassEnabled(bool value) override;
  [[nodiscard]] bool powerUpsEnabled() const override { return _powerUpsEnabled; }
  void setPowerUpsEnabled(bool value) override;
  [[nodiscard]] bool foldButtonVisible() const override { return _foldButtonVisible; }
  void setFoldButtonVisible(bool value) override;
  [[nodiscard]] std::shared_ptr<IButton> passButton() const override { return _pass; }
  [[nodiscard]] std::shared_ptr<IButton> foldButton() const override { return _fold; }
  [[nodiscard]] std::shared_ptr<IButton> hintButton() const override { return _hint; }
  [[nodiscard]] std::shared_ptr<IButton> changeButton() const override { return _change; }
  [[nodiscard]] std::shared_ptr<IButton> powerUpButton() const override { return _powerUps; }
  // Accepted and dropped, since this bar displays no hint cost.
  void setHintCosts(std::int32_t) override {}
  void setAvailableChanges(std::int32_t value) override;
  void showHintCallout(bool tessilonsEnabled) override;
  void setRefreshButtonVisible(bool value) override;
  // No flag is kept for REFRESH: the button itself is asked, and the answer is false while there
  // is none.
  [[nodiscard]] bool refreshButtonEnabled() const override { return _refresh && _refresh->enabled(); }
  void setRefreshButtonEnabled(bool value) override;
  void setWaitingText(const std::string& text) override;

  // parts (tests)
  [[nodiscard]] const std::shared_ptr<ActionButton>& undoButton() const { return _undo; }
  [[nodiscard]] const std::shared_ptr<ActionButton>& refreshButton() const { return _refresh; }
  [[nodiscard]] const std::shared_ptr<ActionButton>& calloutPointsButton() const { return _calloutPoints; }
  [[nodiscard]] const std::shared_ptr<ActionButton>& calloutTessilonsButton() const {
    return _calloutTessilons;
  }
  [[nodiscard]] const platform::ui::CalloutPtr& callout() const { return _callout; }
  [[nodiscard]] const platform::display::TextFieldPtr& changesText() const { return _changesText; }
  [[nodiscard]] const platform::display::TextFieldPtr& waitingText() const { return _waitingText; }
  [[nodiscard]] const platform::display::SpritePtr& buttonContainer() const { return _container; }
  // The gap last computed by place(), never below MIN_GAP.
  [[nodiscard]] double gap() const { return _gap; }

 protected:
  void createChildren() override;

 private:
  // The defaults suit the plain entries; POWER UP passes a smaller font and LOBBY an icon width. A
  // width of -1 is handed on to ActionButton unchanged.
  std::shared_ptr<ActionButton> makeButton(const platform::display::TexturePtr& icon, const std::string& text,
                                           const char* event, double fontSize = 24, double iconWidth = -1);
  void place();

  // Held here as well as by their parents, so a button taken off the display can be put back
  // without being rebuilt.
  std::shared_ptr<ActionButton> _pass, _fold, _undo, _hint, _change, _powerUps, _refresh, _lobby, _chat;
  std::shared_ptr<ActionButton> _calloutPoints, _calloutTessilons;
  // Parent of the five-button column only; the trio and the waiting text are added to the bar
  // itself, which is why hiding this one does not hide them.
  platform::display::SpritePtr _container;
  // Built once with both hint choices and moved from callout to callout.
  platform::display::SpritePtr _calloutContent;
  // The callout shown last; empty until the first showHintCallout.
  platform::ui::CalloutPtr _callout;
  platform::display::TextFieldPtr _changesText;
  platform::display::TextFieldPtr _waitingText;  ///< under REFRESH while the opponent moves
  bool _passEnabled = false, _foldEnabled = false, _undoEnabled = false, _hintEnabled = false;
  bool _changeEnabled = false, _powerUpsEnabled = false, _remainingEnabled = false;
  bool _foldButtonVisible = false;
  // Kept so that createChildren knows whether to add the count.
  bool _changeStarVisible = false;
  // True while the trio is on display. It starts false because createChildren makes those three
  // buttons without adding them.
  bool _refreshShown = false;
  double _gap = MIN_GAP;
  // The last area from updateLayout, read again by each place().
  platform::display::Rectangle _bounds{0, 0, WIDTH, HEIGHT};
};

}  // namespace tessilon
