#pragma once

#include <functional>
#include <string>

#include "tessilon/model/online/OnlinePlayerVO.h"

namespace tessilon {

/// What the lobby's rows ask about the player looking at them. The lobby's mediator
/// answers from the online state and hands it to the content; the rows never fetch it.
struct LobbyViewer {
  std::function<bool(const std::string& id)> isMyId;           ///< the player's own id
  std::function<bool(const OnlinePlayerVO& player)> isFriend;  ///< on the player's friend list

  /// False until the mediator answered: the rows then show no case of their own.
  [[nodiscard]] bool known() const { return static_cast<bool>(isMyId); }
};

}  // namespace tessilon
