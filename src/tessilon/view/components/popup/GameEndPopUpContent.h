#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/tween/DelayedCall.h"
#include "platform/ui/TextInput.h"
#include "tessilon/view/components/PowerBar.h"
#include "tessilon/view/components/buttons/ActionButton.h"
#include "tessilon/view/components/buttons/ExtendedButton.h"
#include "tessilon/view/components/popup/HistoryChart.h"
#include "tessilon/view/components/popup/PopUpContent.h"
#include "tessilon/view/interfaces/popup/IGameEndPopUpContent.h"

namespace tessilon {

/// The game end screen: four boxes of 450 x 253 over the content area. Score box (top
/// left), point-history chart (bottom left), reward breakdown with the power bar
/// (bottom right) and, top right, the name box until the score is saved, then the
/// three next actions.
class GameEndPopUpContent : public PopUpContent, public IGameEndPopUpContent {
 public:
  static constexpr std::uint32_t WINNER_COLOR = 0x62a21d;
  static constexpr std::uint32_t LOOSER_COLOR = 0xdd8237;
  static constexpr double BOX_WIDTH = 450;
  static constexpr double BOX_HEIGHT = 253;
  static constexpr std::size_t MAX_NAME_CHARS = 14;
  static constexpr double SAVE_DELAY_SECONDS = 0.5;

  GameEndPopUpContent();
  ~GameEndPopUpContent() override;

  // IPopUpContent
  [[nodiscard]] std::string title() const override;
  void prepareBeforeShow() override;
  void cleanUpOnClose() override;

  // IGameEndPopUpContent
  [[nodiscard]] Point rewardPointsCenter() const override;
  [[nodiscard]] std::shared_ptr<IPowerBar> rewardBar() const override { return _powerBar; }
  [[nodiscard]] bool closable() const override { return _closable; }
  void setClosable(bool value) override { _closable = value; }
  void setUserName(const std::string& name) override;
  void setPlayers(const PlayerPtr& winner, const PlayerPtr& looser = nullptr) override;
  void setReward(double points, std::int32_t gameMode, double percentage, double bonus, std::int32_t reward,
                 std::int32_t level, double tessilons) override;
  void disableInput() override;
  void showSavedName(const PlayerPtr& scorer, const std::string& name) override;

  // the name input: the player types into it (at most 14 characters, never cut inside one);
  // Enter saves as the save button does
  [[nodiscard]] std::string inputText() const { return _input->text(); }
  void setInputText(const std::string& text);
  [[nodiscard]] const platform::ui::TextInputPtr& nameInput() const { return _input; }

  // parts, for tests
  [[nodiscard]] const std::shared_ptr<HistoryChart>& chart() const { return _chart; }
  [[nodiscard]] const std::shared_ptr<ExtendedButton>& saveButton() const { return _saveButton; }
  [[nodiscard]] const platform::display::SpritePtr& nameBox() const { return _nameBox; }
  [[nodiscard]] const platform::display::SpritePtr& actionsBox() const { return _actionsBox; }
  [[nodiscard]] const std::array<std::shared_ptr<ActionButton>, 3>& actionButtons() const { return _actions; }
  /// Texts of the score box: winner name, winner points, loser name, loser points.
  [[nodiscard]] std::array<std::string, 4> scoreTexts() const;
  /// Texts of the reward box: three labels and values, then the total.
  [[nodiscard]] std::vector<std::string> rewardTexts() const;

 protected:
  void createChildren() override;

 private:
  void buildScoreBox();
  void buildHistoryBox();
  void buildRewardBox();
  void buildNameBox();
  void buildActionsBox();
  void showNameBox();
  void save();
  [[nodiscard]] platform::display::SpritePtr makeBox(double x, double y);

  void cancelPendingSave();

  bool _closable = false;
  bool _saveRequested = false;                   ///< the save button was pressed since the last show
  platform::tween::DelayedCallPtr _pendingSave;  ///< the save waiting for its delay, on the screen juggler
  // the last data, shown when the boxes are built
  PlayerPtr _winner, _looser;
  std::string _winnerShownName,
      _looserShownName;  ///< the players' names, or the name a score was saved under
  std::vector<std::int32_t> _winnerHistory, _looserHistory;  ///< held by the chart
  bool _hasPlayers = false;
  struct Reward {
    double points = 0, percentage = 0, bonus = 1, tessilons = 0;
    std::int32_t gameMode = 0, reward = 0, level = -1;
  };
  std::optional<Reward> _reward;
  void applyPlayers();
  void applyReward();

  platform::display::SpritePtr _scoreBox, _historyBox, _rewardBox, _nameBox, _actionsBox;
  platform::display::TextFieldPtr _winnerName, _winnerPoints, _looserName, _looserPoints;
  std::shared_ptr<HistoryChart> _chart;
  std::array<platform::display::TextFieldPtr, 3> _rowLabels, _rowValues;
  platform::display::TextFieldPtr _total;
  platform::display::ImagePtr _rewardStar;
  std::shared_ptr<PowerBar> _powerBar;
  platform::display::TextFieldPtr _nameTitle;
  platform::ui::TextInputPtr _input;
  std::shared_ptr<ExtendedButton> _saveButton;
  std::array<std::shared_ptr<ActionButton>, 3> _actions;
};

}  // namespace tessilon
