#pragma once

#include <memory>

#include "tessilon/view/components/popup/HighscorePopUpContent.h"
#include "tessilon/view/mediators/popup/PopUpContentMediator.h"

namespace tessilon {

/// Mediator of the high score screen: fills the rings, selects the running match's kind,
/// shows the stored records and starts a fresh download of the online ones (the busy
/// message covers the screen while it runs); a pick starts a match of that kind, or
/// offers its unlock on the power-ups screen, or goes online.
class HighscoresMediator : public PopUpContentMediator {
 public:
  static constexpr const char* NAME = "HighscoresMediator";

  explicit HighscoresMediator(std::shared_ptr<HighscorePopUpContent> content);
  ~HighscoresMediator() override;

  void beforeShow(const platform::mvc::Body& data) override;

 protected:
  void initializeNotifications() override;

 private:
  void selected(platform::display::Event& event);
  std::shared_ptr<HighscorePopUpContent> _view;
  IEventDispatcher::ListenerId _selectListener = 0;
};

}  // namespace tessilon
