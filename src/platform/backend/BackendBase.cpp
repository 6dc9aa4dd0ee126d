/*
 * Makes records by kind, keeps a current player in place and runs queued writes one after another.
 * queueSave and queueDelete start an idle queue; runNext calls save, remove or reload with
 * handlers that end in finishJob, which drops the front job and calls runNext again. _running
 * holds until the queue is found empty, _runningJob while runNext itself makes the call, so
 * waitsForQueue can tell the queue's own call from others.
 */
#include "platform/backend/BackendBase.h"

#include "platform/backend/Constraint.h"

namespace tessilon::platform::backend {

namespace {

class PlainPlayer final : public PlayerEntity {
 public:
  void writeFields(Json&) const override {}
  void readFields(const Json&) override {}
};

}  // namespace

BackendBase::BackendBase(std::string installationId) : _installationId(std::move(installationId)) {
  if (_installationId.empty()) _installationId = Entity::newId() + Entity::newId();
  makeGuestCurrent();
}

void BackendBase::registerKind(const std::string& kind, EntityFactory factory) {
  _kinds[kind] = std::move(factory);
}

void BackendBase::setPlayerFactory(PlayerFactory factory) {
  _playerFactory = std::move(factory);
  // Replaces the current player with a new guest from the new factory, so a player logged in
  // before this call is dropped.
  makeGuestCurrent();
}

EntityPtr BackendBase::make(const std::string& kind) const {
  // The player kind is answered before the map is searched, so a factory registered under that
  // kind is not used here.
  if (kind == PlayerEntity::KIND) return makePlayer();
  auto found = _kinds.find(kind);
  if (found == _kinds.end() || !found->second) return nullptr;
  return found->second();
}

PlayerEntityPtr BackendBase::makePlayer() const {
  PlayerEntityPtr player = _playerFactory ? _playerFactory() : nullptr;
  // A missing factory, or one that returns null, falls back to PlainPlayer; makeGuestCurrent
  // relies on this and uses the result unchecked.
  return player ? player : std::make_shared<PlainPlayer>();
}

void BackendBase::finishQueried(const std::string& kind, Entity& record) {
  if (kind != PlayerEntity::KIND) return;
  record.ownerId = record.id;
  // The cast is not checked at run time: the record must really be a PlayerEntity, as make() gives
  // for this kind.
  static_cast<PlayerEntity&>(record).authType = PlayerEntity::AUTH_KEY;
}

void BackendBase::makeGuestCurrent() {
  _player = makePlayer();
  _player->authType = PlayerEntity::AUTH_GUEST;
  _player->ownerId = _player->id;
}

void BackendBase::reloadPlayer(PlayerHandler onResult, ErrorHandler onError) {
  auto player = currentPlayer();
  if (player->isGuest()) {
    later([onError] {
      if (onError) onError({"not logged in", BackendError::NOT_LOGGED_IN, 0});
    });
    return;
  }
  // The handler gets the player captured here, even if another became current before the answer.
  reload(
      player,
      [player, onResult](const EntityPtr&) {
        if (onResult) onResult(player);
      },
      onError);
}

void BackendBase::queueSave(EntityPtr record) {
  if (!record) return;
  _queue.push_back({Job::Act::Save, std::move(record), false, nullptr, nullptr, nullptr});
  if (!_running) runNext();
}

void BackendBase::queueDelete(EntityPtr record) {
  if (!record) return;
  _queue.push_back({Job::Act::Remove, std::move(record), false, nullptr, nullptr, nullptr});
  if (!_running) runNext();
}

bool BackendBase::waitsForQueue(Job job) {
  // Without the _runningJob test, a save started by runNext would line up behind its own job,
  // which could then never finish.
  if (_runningJob || !_running) return false;
  job.answered = true;
  _queue.push_back(std::move(job));
  return true;
}

void BackendBase::runNext() {
  if (_queue.empty()) {
    _running = false;
    return;
  }
  _running = true;
  // Copied, since finishJob pops the front entry, possibly before this call returns if the backend
  // answers at once.
  const Job job = _queue.front();
  // Every outcome moves the queue on: a failed job is not retried. A job asked for
  // directly is answered first; what its handlers ask for goes behind.
  auto failed = [this, job](const BackendError& error) {
    if (job.answered && job.onError) job.onError(error);
    finishJob();
  };
  _runningJob = true;
  switch (job.act) {
    case Job::Act::Remove:
      remove(
          job.record,
          [this, job] {
            if (job.answered && job.onDone) job.onDone();
            finishJob();
          },
          failed);
      break;
    case Job::Act::Save:
    case Job::Act::Reload: {
      auto done = [this, job](const EntityPtr& record) {
        if (job.answered && job.onRecord) job.onRecord(record);
        finishJob();
      };
      if (job.act == Job::Act::Save) {
        save(job.record, done, failed);
      } else {
        reload(job.record, done, failed);
      }
      break;
    }
  }
  _runningJob = false;
}

void BackendBase::finishJob() {
  if (!_queue.empty()) _queue.pop_front();
  runNext();
}

std::string BackendBase::pageProblem(const Page& page) {
  if (page.limit < 1 || page.limit > MAX_QUERY_LIMIT)
    return "a page holds 1 to " + std::to_string(MAX_QUERY_LIMIT) + " records";
  if (page.skip < 0 || page.skip > MAX_QUERY_SKIP)
    return "a page starts within the first " + std::to_string(MAX_QUERY_SKIP) + " records";
  if (page.order.size() > 4) return "at most four fields order a page";
  for (const auto& key : page.order) {
    // "-ranking" is checked as "ranking"; a lone "-" leaves an empty name and is refused.
    const std::string name = !key.empty() && key[0] == '-' ? key.substr(1) : key;
    if (name.empty() || name.size() > 64) return "not a field to order by";
    for (char c : name) {
      const bool plain =
          (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
      // Refusing commas here also keeps a name from being read as two in orderText's
      // comma-separated text.
      if (!plain) return "not a field to order by";
    }
  }
  return "";
}

std::string BackendBase::orderText(const Page& page) {
  std::string text;
  for (const auto& key : page.order) {
    if (!text.empty()) text += ",";
    // Reading the first character relies on pageProblem having refused empty keys.
    const bool descending = key[0] == '-';
    const std::string name = descending ? key.substr(1) : key;
    text += (descending ? "-" : "") + (name == "id" ? std::string(Constraint::RECORD_ID) : name);
  }
  return text;
}

}  // namespace tessilon::platform::backend
