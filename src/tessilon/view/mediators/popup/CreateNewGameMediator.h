#pragma once

#include <memory>

#include "tessilon/view/components/popup/CreateNewGamePopUpContent.h"
#include "tessilon/view/mediators/popup/PopUpContentMediator.h"

namespace tessilon {

/// Mediator of the new game screen: offers the game types and rule modes, turns the
/// rings to the running match's kind and starts, unlocks or goes online with the choice.
class CreateNewGameMediator : public PopUpContentMediator {
 public:
  static constexpr const char* NAME = "CreateNewGameMediator";

  explicit CreateNewGameMediator(std::shared_ptr<CreateNewGamePopUpContent> content);
  ~CreateNewGameMediator() override;

  void beforeShow(const platform::mvc::Body& data) override;

 private:
  void selected(platform::display::Event& event);

  std::shared_ptr<CreateNewGamePopUpContent> _view;
  IEventDispatcher::ListenerId _selectListener = 0;
};

}  // namespace tessilon
