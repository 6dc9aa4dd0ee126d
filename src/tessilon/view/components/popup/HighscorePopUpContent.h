#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/Image.h"
#include "platform/display/TextField.h"
#include "tessilon/interfaces/IHighscoreProvider.h"
#include "tessilon/model/vo/HighscoreVO.h"
#include "tessilon/view/components/CalendarWeekIcon.h"
#include "tessilon/view/components/buttons/ExtendedButton.h"
#include "tessilon/view/components/popup/WheelPopUpContent.h"

namespace tessilon {

/// The high score screen: the wheel picks a game type and rule mode; beside it the world,
/// weekly and own record of that kind, each with points, name and level, a medal on the
/// world and weekly records that are the player's. Start dispatches "popupSelect" (not
/// bubbling) with a GameMetaVO of the selection; the leaderboard button with false.
class HighscorePopUpContent : public WheelPopUpContent {
 public:
  static constexpr double BOX_X = 544;
  static constexpr double BOX_Y = 36;
  static constexpr double ROW_WIDTH = 350;
  static constexpr double ROW_HEIGHT = 108;
  static constexpr double ROW_GAP = 6;  ///< the three rows end above the wheel's start button
  static constexpr const char* EMPTY_NAME = "----------";

  HighscorePopUpContent();
  ~HighscorePopUpContent() override;

  [[nodiscard]] std::string title() const override;
  void setSelectedGameType(std::int32_t type) override;
  void setSelectedGameMode(std::int32_t mode) override;

  void setHighscore(const HighscorePtr& slot);
  /// Kept; shows its slot for the selection now and at every turn of a ring.
  void setHighscoreProvider(IHighscoreProvider* provider);
  void setGameCenterAvailable(bool available);

  /// Points, name and level of a row (0 world, 1 weekly, 2 own).
  [[nodiscard]] std::array<std::string, 3> rowTexts(std::size_t row) const;
  [[nodiscard]] bool medalShown(std::size_t row) const;
  [[nodiscard]] const HighscorePtr& highscore() const { return _slot; }
  [[nodiscard]] const std::shared_ptr<ExtendedButton>& gameCenterButton() const { return _gameCenter; }

 protected:
  void createChildren() override;
  [[nodiscard]] std::string startButtonText() const override;
  [[nodiscard]] platform::display::TexturePtr startButtonIcon() const override;
  [[nodiscard]] platform::display::TexturePtr activateButtonIcon() const override;
  void startButtonTriggered() override;

 private:
  struct Row {
    platform::display::TextFieldPtr title, points, name, level;
    platform::display::ImagePtr star, medal;
  };
  void showProviderSlot();
  void applySlot();
  HighscorePtr _slot;
  IHighscoreProvider* _provider = nullptr;  ///< not owned; the facade's proxy outlives the screen
  bool _gameCenterAvailable = false;
  std::shared_ptr<platform::display::Sprite> _box;
  std::array<Row, 3> _rows;
  CalendarWeekIconPtr _week;
  std::shared_ptr<ExtendedButton> _gameCenter;
};

}  // namespace tessilon
