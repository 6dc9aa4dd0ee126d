#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/backend/BackendError.h"
#include "tessilon/controller/commands/BaseCommand.h"
#include "tessilon/model/online/OnlineCallbackVO.h"
#include "tessilon/model/online/OnlineGameVO.h"

namespace tessilon {

/// Base of the commands that carry an online match between the two devices.
/// A command object lives only while the facade runs it, so work that answers
/// later keeps the object alive through `keep()`.
class OnlineGameCommand : public BaseCommand, public std::enable_shared_from_this<OnlineGameCommand> {
 public:
  static constexpr const char* ENDED_IMPROPERLY = "The game could not be ended properly. Please try again!";
  static constexpr const char* NOT_BOOKED =
      "Your rating could not be updated. Please check your internet connection!";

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

  /// This player's result of a finished match as the server booked it: both
  /// players' ratings and counters change once, on the server, when the match ends.
  struct BookedResult {
    int change = 0;  ///< this player's rating change
    bool won = false;
    int reward = 0;       ///< tessilons of an end by the rules
    int otherChange = 0;  ///< the other player's rating change
  };
  using BookedHandler = std::function<void(bool booked, const BookedResult& result)>;
  /// Reads the booked result (the server books it then if nobody did yet); with
  /// `claimTimeOut` the server first ends the running match as the other player's
  /// time-out, by its own clock. The own player record takes the booked rating and
  /// counters. `done(false, {})` when the server could not be asked.
  static void readResult(const OnlineGamePtr& game, bool claimTimeOut, const BookedHandler& done);
  /// Removes a finished match whose result is booked (the server's closeMatch).
  static void closeMatch(const OnlineGamePtr& game, const std::function<void()>& onDone,
                         const std::function<void(const platform::backend::BackendError&)>& onError);
  /// The own and the other packed player of the record, by id.
  static std::pair<OnlineGameVO::Packed, OnlineGameVO::Packed> ownAndOther(const OnlineGameVO& game);
  /// Forgets the booked id once the record is gone (the server forgets it too).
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
