#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/runtime/EventLoop.h"
#include "tessilon/view/interfaces/ITessilon.h"
#include "tessilon/view/mediators/BaseMediator.h"

namespace tessilon {

/// The pop-up frame's mediator: turns requests into pop-up contents, pauses the
/// running match while a pop-up shows and resumes it when it is hidden. Registered
/// ninth and last.
///
/// Until the pop-up contents exist it hears every request and shows nothing. So that
/// a player is never stuck without the game-end and new-game screens, both requests
/// start a new match of the running kind instead (the game-end one after
/// GAME_END_PAUSE_MS, so the final board stays in view).
class PopUpMediator : public BaseMediator {
 public:
  static constexpr const char* NAME = "PopUpMediator";
  static constexpr std::int64_t GAME_END_PAUSE_MS = 3000;

  explicit PopUpMediator(std::shared_ptr<ITessilon> root);

  void onRegister() override;
  void onRemove() override;

 protected:
  void initializeNotifications() override;

 private:
  /// A request whose content is not built yet: logged, its body dropped.
  void request(const std::string& name);
  void startNextMatch();

  std::shared_ptr<ITessilon> _root;
  IEventDispatcher::ListenerId _showListener = 0;
  IEventDispatcher::ListenerId _hideListener = 0;
  platform::runtime::TimerId _nextMatch = 0;  ///< the pending new match after a game end
};

}  // namespace tessilon
