#pragma once

#include <memory>
#include <string>

#include "tessilon/model/online/OnlinePlayerVO.h"
#include "tessilon/view/lobby/OnlineItemRenderer.h"

namespace tessilon {

/// A row of the lobby's player search and friend list (the row's record is an
/// OnlinePlayerPtr): nickname, rating and where the player comes from, with an
/// accessory that adds (green) or removes (red) the player as a friend. A tap on the
/// row dispatches "onlineChallengePlayer", on the accessory "onlineAddOrRemoveFriend".
class OnlinePlayerRenderer : public OnlineItemRenderer {
 public:
  static constexpr double FONT_SIZE = 42;

  explicit OnlinePlayerRenderer(std::shared_ptr<const LobbyViewer> viewer);
  [[nodiscard]] static std::shared_ptr<OnlinePlayerRenderer> make(std::shared_ptr<const LobbyViewer> viewer) {
    return std::make_shared<OnlinePlayerRenderer>(std::move(viewer));
  }

  [[nodiscard]] static std::string labelFor(const OnlinePlayerVO& player);

 protected:
  [[nodiscard]] platform::mvc::Body bodyOf(const std::any& record) const override;
};

}  // namespace tessilon
