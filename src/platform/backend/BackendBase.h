#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>

#include "platform/backend/IBackend.h"

namespace tessilon::platform::backend {

/// What every backend shares: the record kinds, the current player and the
/// queue of saves and deletes (in order, one at a time, a failure dropped). A save,
/// delete or reload asked for while queued writes wait goes behind them, so the server
/// takes every write in the order it was made and no reload undoes a change still
/// waiting to be stored.
class BackendBase : public IBackend {
 public:
  // IBackend
  void registerKind(const std::string& kind, EntityFactory factory) override;
  void setPlayerFactory(PlayerFactory factory) override;
  [[nodiscard]] PlayerEntityPtr currentPlayer() const override { return _player; }
  void reloadPlayer(PlayerHandler onResult, ErrorHandler onError) override;
  void queueSave(EntityPtr record) override;
  void queueDelete(EntityPtr record) override;
  [[nodiscard]] const std::string& installationId() const override { return _installationId; }

  /// Queued saves and deletes not yet finished (the running one included).
  [[nodiscard]] std::size_t queuedCount() const { return _queue.size(); }

 protected:
  explicit BackendBase(std::string installationId);

  /// A new record of the kind; nullptr for a kind nobody registered.
  [[nodiscard]] EntityPtr make(const std::string& kind) const;
  [[nodiscard]] PlayerEntityPtr makePlayer() const;
  /// Finishes a record of `kind` that a query answer filled: a player record is its own
  /// owner and stands for a player known by key.
  static void finishQueried(const std::string& kind, Entity& record);
  void setCurrentPlayer(PlayerEntityPtr player) { _player = std::move(player); }
  void makeGuestCurrent();
  /// Why a page cannot be asked for ("" when it can).
  [[nodiscard]] static std::string pageProblem(const Page& page);
  /// The page's order as the server writes it: "-ranking,name", the record id as
  /// Constraint::RECORD_ID. Only for a page without a problem.
  [[nodiscard]] static std::string orderText(const Page& page);
  /// Runs the call later on the driving thread, never inside the current call.
  virtual void later(std::function<void()> call) = 0;

  /// One write or reload of a record, for the queue.
  struct Job {
    enum class Act { Save, Remove, Reload };
    Act act = Act::Save;
    EntityPtr record;
    bool answered = false;  ///< asked for directly: the handlers below are answered
    EntityHandler onRecord;
    DoneHandler onDone;
    ErrorHandler onError;
  };
  /// The first step of save, remove and reload: while the queue is busy the call goes
  /// behind what waits there and true is returned (the caller then does nothing now).
  [[nodiscard]] bool waitsForQueue(Job job);

 private:
  void runNext();
  void finishJob();

  std::string _installationId;
  std::map<std::string, EntityFactory> _kinds;
  PlayerFactory _playerFactory;
  PlayerEntityPtr _player;
  std::deque<Job> _queue;  ///< the front one runs
  bool _running = false;
  bool _runningJob = false;  ///< the queue itself is making the call: it goes ahead
};

}  // namespace tessilon::platform::backend
