#pragma once

#include <memory>
#include <vector>

#include "platform/display/EventDispatcher.h"
#include "tessilon/view/interfaces/IGeneralActionBar.h"
#include "tessilon/view/mediators/BaseMediator.h"

namespace tessilon {

/// Fills the drawer menu's figures from the model and turns each entry into its
/// notification, after "HIDE_MENU" has closed the drawer. Registered sixth.
class GeneralActionBarMediator : public BaseMediator {
 public:
  static constexpr const char* NAME = "GeneralActionBarMediator";

  explicit GeneralActionBarMediator(std::shared_ptr<IGeneralActionBar> bar);

  void onRegister() override;
  void onRemove() override;

 protected:
  void initializeNotifications() override;

 private:
  void recountRecords();

  std::shared_ptr<IGeneralActionBar> _bar;
  std::vector<platform::display::ListenerId> _listeners;
};

}  // namespace tessilon
