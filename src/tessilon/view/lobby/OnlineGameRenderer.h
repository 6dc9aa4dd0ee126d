#pragma once

#include <memory>
#include <string>

#include "platform/backend/Entity.h"
#include "tessilon/view/lobby/OnlineItemRenderer.h"

namespace tessilon {

/// A row of the lobby's game list: one challenge or online match (the row's record is
/// a platform::backend::EntityPtr holding an OnlineChallengeVO or an OnlineGameVO).
/// The label says who challenged whom or whose move it is and for how long; the icon
/// and the red accessory (cancel, abort or remove) follow the case. A tap on the row
/// dispatches "onlineSelectGame", on the accessory "onlineAbortGame".
class OnlineGameRenderer : public OnlineItemRenderer {
 public:
  static constexpr double FONT_SIZE = 24;
  static constexpr const char* CHALLENGE_SENT = "You challenged {0} in {1}!\nWaiting for his/her response...";
  static constexpr const char* CHALLENGE_RANDOM =
      "Waiting for a random player to accept your challenge in {0}...";
  static constexpr const char* CHALLENGE_RECEIVED =
      "{0} challenges you in {1}!\nClick here to accept the challenge!";
  static constexpr const char* GAME_VERSUS = "You vs. {0}";
  static constexpr const char* GAME_MY_MOVE = "\nYou have {0} to make a move!";
  static constexpr const char* GAME_THEIR_MOVE = "\n{0} has {1} to make a move!";
  static constexpr const char* GAME_WON = "You won against {0}!";
  static constexpr const char* GAME_LOST = "You lost against {0}!";
  static constexpr const char* GAME_ABORTED = "Your game against {0} was aborted.";
  static constexpr const char* GAME_TIMED_OUT = "Your game against {0} ran out of time.";

  explicit OnlineGameRenderer(std::shared_ptr<const LobbyViewer> viewer);
  [[nodiscard]] static std::shared_ptr<OnlineGameRenderer> make(std::shared_ptr<const LobbyViewer> viewer) {
    return std::make_shared<OnlineGameRenderer>(std::move(viewer));
  }

  /// The row's label for a record seen by the viewer (also without a renderer); empty
  /// while the viewer is unknown.
  [[nodiscard]] static std::string labelFor(const platform::backend::EntityPtr& record,
                                            const LobbyViewer& viewer);

 protected:
  [[nodiscard]] platform::mvc::Body bodyOf(const std::any& record) const override;
};

}  // namespace tessilon
