#pragma once

#include <memory>

#include "platform/display/Event.h"
#include "tessilon/view/interfaces/popup/IAchievementsPopUpContent.h"
#include "tessilon/view/mediators/popup/PopUpContentMediator.h"

namespace tessilon {

/// The missions screen's mediator: fills the screen from the user record, toggles
/// missions, stores the reminder switch and sells the next mission slot. The first
/// show hands over to the missions explanation.
class MissionsMediator : public PopUpContentMediator {
 public:
  static constexpr const char* NAME = "MissionsMediator";
  static constexpr double ERROR_SECONDS = 5;

  explicit MissionsMediator(std::shared_ptr<IAchievementsPopUpContent> content);
  ~MissionsMediator() override;

  void beforeShow(const platform::mvc::Body& data) override;

 protected:
  void initializeNotifications() override;

 private:
  void selected(platform::display::Event& event);
  void buyMissionSlot();

  std::shared_ptr<IAchievementsPopUpContent> _view;
  IEventDispatcher::ListenerId _selectListener = 0;
};

}  // namespace tessilon
