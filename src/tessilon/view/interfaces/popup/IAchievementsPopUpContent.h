#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "tessilon/model/vo/missions/IMission.h"
#include "tessilon/view/interfaces/popup/IPopUpContent.h"

namespace tessilon {

/// The missions screen: the list of missions, one mission's details, the mission slots
/// and the reminder switch. Reports by "popupSelect": a mission to toggle, a Boolean for
/// the switch, none for the more-slots button.
class IAchievementsPopUpContent : public virtual IPopUpContent {
 public:
  ~IAchievementsPopUpContent() override = default;

  /// Copies and sorts the list; the list control, once made, shows the copy with no selection.
  virtual void setMissions(const std::vector<MissionPtr>& missions) = 0;
  virtual void setNumActiveMissions(std::int32_t value) = 0;
  virtual void setNumMissionSlots(std::int32_t value) = 0;
  /// Stored and put into the check box (which reports a change as a selection).
  virtual void setWarnInactiveMissions(bool value) = 0;
  /// Refreshes the selected row, if any, and shows the list.
  virtual void update() = 0;
};

}  // namespace tessilon
