#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "tessilon/controller/commands/BaseCommand.h"
#include "tessilon/model/vo/OnlineCallbackVO.h"
#include "tessilon/model/vo/OnlineGameVO.h"

namespace tessilon {

/// Base of the commands that carry an online match between the two devices.
/// A command object lives only while the facade runs it, so work that answers
/// later keeps the object alive through `keep()`.
class OnlineGameCommand : public BaseCommand, public std::enable_shared_from_this<OnlineGameCommand> {
 public:
  static constexpr const char* ENDED_IMPROPERLY = "The game could not be ended properly. Please try again!";
  static constexpr const char* NOT_BOOKED = "Your rating could not be updated. Please check your internet connection!";

  using BaseCommand::BaseCommand;

  /// A match record alone, or {game, callback}.
  struct FinishingRequest {
    OnlineGamePtr game;
    OnlineCallbackPtr callback;  ///< none when the lobby refresh sent the record alone
  };
  [[nodiscard]] static FinishingRequest finishingRequest(const platform::mvc::Body& body);
  /// {game, callback}; the callback clears modal state and busy banner, then runs
  /// `next` on true or shows ENDED_IMPROPERLY on false.
  [[nodiscard]] platform::mvc::Body finishingBody(const OnlineGamePtr& game, std::function<void()> next);

  /// A rating change as shown: "+" before zero and positive numbers.
  [[nodiscard]] static std::string signedChange(int change);

  /// Books this player's result of the match on the reloaded own player record:
  /// rating change against the other player ("p" 1 for the winner, 0 for the
  /// loser), one more match played, one more won for a win, and with `markBooked`
  /// the match's id among the booked ones, so that a result is never booked twice.
  /// Stored by a save that answers: `done(true, change)` once it is stored,
  /// `done(false, 0)` when the reload or the save failed (nothing is booked then).
  static void bookResult(const OnlineGamePtr& game, bool won, bool markBooked,
                         std::function<void(bool booked, int change)> done);
  /// Books by the points of the record (a win only with strictly more points).
  static void bookByPoints(const OnlineGamePtr& game, bool markBooked,
                           std::function<void(bool booked, int change, bool won)> done);
  /// The own and the other packed player of the record, by id.
  static std::pair<OnlineGameVO::Packed, OnlineGameVO::Packed> ownAndOther(const OnlineGameVO& game);
  /// Forgets the booked id once the record is gone (queued save).
  static void forgetBooked(const std::string& gameId);

 protected:
  /// Answers the finishing callback, when there is one.
  static void call(const OnlineCallbackPtr& callback, bool done);
  /// Sends a banner effect ({name, body} as MessageEffects makes it) through the facade.
  static void send(const std::pair<std::string, platform::mvc::Body>& effect);

  template <class T>
  std::shared_ptr<T> keep() {
    return std::static_pointer_cast<T>(shared_from_this());
  }

  void setModal(bool value);
  /// The record becomes the match on screen; `load` also closes the pop-up, gives
  /// the token only to a running match and ends with "ONLINE_LOAD_GAME_SUCCESS".
  void makeCurrentGame(const OnlineGamePtr& onlineGame, bool load);
  /// A finished match the player owns: aborted or timed out goes to its booking
  /// (then the lobby), ended by the rules to the end of the match.
  void finishOwnedGame(const OnlineGamePtr& onlineGame);
};

}  // namespace tessilon
