#pragma once

#include <memory>
#include <string>

#include "tessilon/view/interfaces/popup/IGameEndPopUpContent.h"
#include "tessilon/view/mediators/popup/PopUpContentMediator.h"

namespace tessilon {

/// Mediator of the game end screen: fills it from the end-of-match body, saves the
/// score under the entered name and leads on to a new match, the scores or the rewards.
class GameEndMediator : public PopUpContentMediator {
 public:
  static constexpr const char* NAME = "GameEndMediator";

  explicit GameEndMediator(std::shared_ptr<IGameEndPopUpContent> content);
  ~GameEndMediator() override;

  [[nodiscard]] bool closable() const { return _view->closable(); }
  void setClosable(bool value) { _view->setClosable(value); }

  void beforeShow(const platform::mvc::Body& data) override;

 protected:
  void initializeNotifications() override;

 private:
  void selected(const std::string& choice);
  void save(const std::string& name);
  /// The player whose points are saved: in an online match this device's player.
  [[nodiscard]] PlayerPtr scorer() const;

  std::shared_ptr<IGameEndPopUpContent> _view;
  IEventDispatcher::ListenerId _selectListener = 0;
};

}  // namespace tessilon
