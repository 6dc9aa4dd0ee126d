/*
 * Declares the menu as a sprite behind IGeneralActionBar: values go in through setters, choices
 * come out as events. Each displayed figure has a plain member that outlives the question of
 * whether its field exists yet, and the enabled getters answer from such members. The pointers to
 * entries, tiles and fields stay empty until createChildren has run; only the power bar is there
 * from construction.
 */
#pragma once

#include <memory>
#include <vector>

#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/ui/ScrollContainer.h"
#include "tessilon/view/TessilonSprite.h"
#include "tessilon/view/components/CalendarWeekIcon.h"
#include "tessilon/view/components/LabeledProgressBar.h"
#include "tessilon/view/components/PowerBar.h"
#include "tessilon/view/components/buttons/MenuButton.h"
#include "tessilon/view/interfaces/IGeneralActionBar.h"

namespace tessilon {

/// The drawer menu: MESSAGES, NEW GAME, SCORES, MISSIONS, REWARDS, INFO and the sibling
/// game in one scrolling column, four of them followed by a tile of live figures.
/// A chosen entry dispatches "generalMenuHide" and then its own event.
class GeneralActionBar : public TessilonSprite, public IGeneralActionBar {
 public:
  // Width of the scroller. The positions inside the tiles are fixed numbers chosen within it: the
  // world record field, for example, ends at 197 + 121 = 318.
  static constexpr double WIDTH = 330;

  GeneralActionBar();

  // IGeneralActionBar
  [[nodiscard]] bool newGameEnabled() const override { return _newGameEnabled; }
  void setNewGameEnabled(bool value) override;
  [[nodiscard]] bool infoEnabled() const override { return _infoEnabled; }
  void setInfoEnabled(bool value) override;
  [[nodiscard]] bool highscoreEnabled() const override { return _highscoreEnabled; }
  void setHighscoreEnabled(bool value) override;
  [[nodiscard]] bool achievementsEnabled() const override { return _achievementsEnabled; }
  void setAchievementsEnabled(bool value) override;
  // Not empty even before the menu is built, so callers can feed it at once.
  [[nodiscard]] std::shared_ptr<IPowerBar> powerBar() const override { return _powerBar; }
  void setGameMode(std::int32_t mode) override;
  void setGameType(std::int32_t type) override;
  void setWorldRecord(std::int32_t points) override;
  void setNumberOfMessages(std::int32_t count) override;
  // Answers from the stored count, not from the label, so it is also right before the entry
  // exists.
  [[nodiscard]] std::int32_t numberOfMessages() const { return _numberOfMessages; }
  void setWorldRecordsOwned(std::int32_t value, std::int32_t max) override;
  void setWeeklyRecordsOwned(std::int32_t value, std::int32_t max) override;
  // Value and maximum travel together, so the progress bar is never left with one of them out of
  // date.
  void setActiveMissions(std::int32_t value, std::int32_t max) override;
  void setScrollerHeight(double height) override;
  void setSiblingGameOffered(bool value) override;

  // parts (tests)
  [[nodiscard]] const std::shared_ptr<MenuButton>& messagesButton() const { return _messagesButton; }
  [[nodiscard]] const std::shared_ptr<MenuButton>& highscoreButton() const { return _highscoreButton; }
  [[nodiscard]] const std::shared_ptr<MenuButton>& rewardsButton() const { return _rewardsButton; }
  [[nodiscard]] const std::shared_ptr<MenuButton>& infoButton() const { return _infoButton; }
  // Once the children are built this is set even while the game is not offered; the button's
  // visibility tells the difference.
  [[nodiscard]] const std::shared_ptr<MenuButton>& siblingGameButton() const {
    return _downloadZephrandButton;
  }
  [[nodiscard]] const platform::ui::ScrollContainerPtr& scroller() const { return _buttonContainer; }
  [[nodiscard]] const platform::display::TextFieldPtr& worldRecordField() const { return _worldRecordField; }
  [[nodiscard]] const platform::display::TextFieldPtr& ownedWorldRecordField() const {
    return _ownedWorldRecordField;
  }
  [[nodiscard]] const std::shared_ptr<LabeledProgressBar>& missionProgress() const {
    return _missionDetailsProgress;
  }

 protected:
  void createChildren() override;

 private:
  // The label is ready text, already looked up by the caller. The shadow is optional, and only the
  // sibling game's entry passes one.
  std::shared_ptr<MenuButton> makeEntry(const std::string& label, const platform::display::TexturePtr& icon,
                                        const char* event, platform::display::TexturePtr shadow = nullptr);
  platform::display::SpritePtr makeTile();
  // Size comes first, then position. The font size picks the green font and is also given to the
  // field.
  platform::display::TextFieldPtr makeText(double w, double h, double x, double y, int size,
                                           bool bold = false);

  // Parent of the entries and tiles through its view port; the bar itself has this one child.
  platform::ui::ScrollContainerPtr _buttonContainer;
  std::shared_ptr<MenuButton> _messagesButton, _newGameButton, _highscoreButton, _achievementsButton,
      _rewardsButton, _infoButton, _downloadZephrandButton;
  // Tiles in the order of the column, each standing right after its entry: new game, scores,
  // missions, rewards.
  platform::display::SpritePtr _newGameDetails, _highscoreDetails, _missionDetails, _rewardDetails;
  // Kept as members because setGameMode and setGameType exchange their textures; the world icons
  // never change and are local to createChildren.
  platform::display::ImagePtr _gameModeIcon, _gameTypeIcon;
  platform::display::TextFieldPtr _worldRecordField, _ownedWeeklyRecordField, _ownedWorldRecordField;
  std::shared_ptr<LabeledProgressBar> _missionDetailsProgress;
  // Created in the constructor and later added to the reward tile, so this member owns it from the
  // start.
  std::shared_ptr<PowerBar> _powerBar;
  // Entries start disabled until the matching setter says otherwise, whether that call comes
  // before or after the build.
  bool _newGameEnabled = false, _highscoreEnabled = false, _achievementsEnabled = false, _infoEnabled = false;
  bool _siblingGameOffered = false;  ///< shown only with a store link to open
  std::int32_t _numberOfMessages = 0;
  // Used for the first size of the scroller if setScrollerHeight has not been called by then.
  double _scrollerHeight = 640;
  std::int32_t _gameMode = -1, _gameType = -1;
  std::int32_t _activeMissions = 0, _missionSlots = 0;
  std::int32_t _worldRecord = -1;  ///< -1: no match yet ("????")
  // One maximum serves both owned counts, and the setter called last decides it. After 3 of 20 for
  // the world and 1 of 20 for the week, createChildren writes both texts with 20.
  std::int32_t _weeklyOwned = 0, _worldOwned = 0, _recordSlots = 0;
};

}  // namespace tessilon
