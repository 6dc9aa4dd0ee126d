#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/display/Image.h"
#include "platform/display/Scale9Image.h"
#include "platform/display/Sprite.h"
#include "platform/ui/Check.h"
#include "platform/ui/Label.h"
#include "platform/ui/List.h"
#include "platform/ui/ScreenNavigator.h"
#include "tessilon/view/components/LabeledProgressBar.h"
#include "tessilon/view/components/buttons/ExtendedButton.h"
#include "tessilon/view/components/popup/PopUpContent.h"
#include "tessilon/view/interfaces/popup/IAchievementsPopUpContent.h"

namespace tessilon {

/// The missions screen in the pop-up frame: a header (the active count, or the way back
/// from the details), the more-slots button, a body that slides between the sorted list
/// and one mission's details, and the reminder switch under the list.
class AchievementsPopUpContent : public PopUpContent, public IAchievementsPopUpContent {
 public:
  static constexpr int STATE_LIST = 0;
  static constexpr int STATE_DETAILS = 1;
  static constexpr double WIDTH = 900;
  static constexpr double BODY_Y = 70;
  static constexpr double LIST_HEIGHT = 360;
  static constexpr double DETAILS_HEIGHT = 436;
  static constexpr double ROW_BAND_START = 820;  ///< a row's play/pause band: x beyond this
  static constexpr int MAX_STARS = 9;
  static constexpr double STAR_SPACING = 62;

  AchievementsPopUpContent();
  ~AchievementsPopUpContent() override;

  /// The list order: unpausable, active, inactive (higher level, larger share reached,
  /// larger requirement first), completed; ties keep the given order.
  [[nodiscard]] static std::vector<MissionPtr> sorted(const std::vector<MissionPtr>& missions);
  /// currentValue / requiredValue; a requirement of 0 counts as reached.
  [[nodiscard]] static double share(const IMission& mission);

  // IAchievementsPopUpContent
  [[nodiscard]] std::string title() const override;
  void setMissions(const std::vector<MissionPtr>& missions) override;
  void setNumActiveMissions(std::int32_t value) override { _numActiveMissions = value; }
  void setNumMissionSlots(std::int32_t value) override { _numMissionSlots = value; }
  void setWarnInactiveMissions(bool value) override;
  void update() override;

  void showList();
  void showDetails(const MissionPtr& mission);

  // state and parts (mediator tests, screenshots)
  [[nodiscard]] int displayState() const { return _displayState; }
  [[nodiscard]] const std::vector<MissionPtr>& missions() const { return _missions; }
  [[nodiscard]] const MissionPtr& selectedMission() const { return _selectedMission; }
  [[nodiscard]] const platform::ui::ListPtr& list() const { return _list; }
  [[nodiscard]] const std::shared_ptr<ExtendedButton>& headerButton() const { return _headerButton; }
  [[nodiscard]] const std::shared_ptr<ExtendedButton>& moreSlotsButton() const { return _moreSlotsButton; }
  [[nodiscard]] const std::shared_ptr<ExtendedButton>& toggleButton() const { return _toggleButton; }
  [[nodiscard]] const platform::ui::CheckPtr& checkBox() const { return _checkBox; }
  [[nodiscard]] const std::array<platform::display::ImagePtr, MAX_STARS>& stars() const { return _stars; }
  [[nodiscard]] const platform::ui::ScreenNavigatorPtr& navigator() const { return _navigator; }
  [[nodiscard]] double bodyHeight() const { return _bodyHeight; }

 protected:
  void createChildren() override;

 private:
  void buildDetails();
  void setBodyHeight(double height);
  void listChanged();
  void select(const platform::mvc::Body& data);

  std::vector<MissionPtr> _missions;
  std::int32_t _numActiveMissions = 0;
  std::int32_t _numMissionSlots = 0;
  bool _warnInactiveMissions = false;
  MissionPtr _selectedMission;
  int _displayState = STATE_LIST;
  bool _overToggleButton = false;
  double _bodyHeight = LIST_HEIGHT;

  std::shared_ptr<ExtendedButton> _headerButton;
  std::shared_ptr<ExtendedButton> _moreSlotsButton;
  platform::display::ImagePtr _bodyBackground;
  platform::ui::ScreenNavigatorPtr _navigator;
  std::shared_ptr<platform::display::Scale9Image> _bodyOverlay;
  platform::ui::CheckPtr _checkBox;
  platform::ui::ListPtr _list;
  std::vector<std::any> _listItems;

  platform::display::SpritePtr _details;
  platform::ui::LabelPtr _detailsTitle;
  std::array<platform::display::ImagePtr, MAX_STARS> _stars;
  LabeledProgressBarPtr _detailsProgress;
  platform::ui::LabelPtr _description;
  platform::ui::LabelPtr _reward;
  std::shared_ptr<ExtendedButton> _toggleButton;
};

}  // namespace tessilon
