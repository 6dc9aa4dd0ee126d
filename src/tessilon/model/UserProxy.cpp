/*
 * Keeps the user's profile as one AMF3 object, _statistics, with typed views on parts of it: the
 * local and remote progress records, the messages and the ids of the active missions. load()
 * reads, deciphers and decodes the store; saveLocalStatistics() goes the opposite way, and setters
 * generally change memory only until it runs. Progress writes go to the local record, while reads
 * merge both records by sum or by maximum. addPropertyValue() passes counter increases to the
 * active missions watching that property, so createMissions() has to run before missions can
 * react.
 */
#include "tessilon/model/UserProxy.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "platform/amf3/Array.h"
#include "platform/amf3/ClassRegistry.h"
#include "platform/amf3/Decoder.h"
#include "platform/amf3/Encoder.h"
#include "platform/amf3/Graph.h"
#include "platform/amf3/Object.h"
#include "platform/amf3/Vector.h"
#include "platform/runtime/FileStore.h"
#include "platform/runtime/LocalStore.h"
#include "tessilon/TessilonFacade.h"
#include "tessilon/model/constants/Constants.h"
#include "tessilon/model/constants/GameType.h"
#include "tessilon/model/constants/TutorialStatus.h"
#include "tessilon/model/constants/UserProperties.h"
#include "tessilon/model/constants/notifications/EffectNotifications.h"
#include "tessilon/model/constants/notifications/Notifications.h"
#include "tessilon/model/constants/notifications/UserNotifications.h"
#include "tessilon/model/vo/missions/MissionFactory.h"
#include "tessilon/util/Clocks.h"
#include "tessilon/util/CryptUtil.h"
#include "tessilon/util/ObjectUtil.h"
#include "tessilon/util/UIDUtil.h"
#include "tessilon/util/getString.h"
#include "tessilon/util/tracker/ITracker.h"

namespace tessilon {

namespace {

namespace amf3 = platform::amf3;
using P = UserProperties;

// keys of the statistics object
constexpr const char* KEY_ACCOUNT = "account";
constexpr const char* KEY_TUTORIAL_STATUS = "tutorialStatus";
constexpr const char* KEY_HAS_SEEN_MISSION_HOW_TO = "hasSeenMissionHowTo";
constexpr const char* KEY_WARN_INACTIVE_MISSIONS = "warnInactiveMissions";
constexpr const char* KEY_LAST_MESSAGE_TIMESTAMP = "lastMessageTimestamp";
constexpr const char* KEY_LAST_UPDATED_VERSION = "lastUpdatedVersion";
constexpr const char* KEY_UUID = "uuid";
constexpr const char* KEY_LAST_CREATED_GAME = "lastCreatedGame";
// The two progress records. The setters and counters of this class write to "local"; "remote" is
// merged in when reading.
constexpr const char* KEY_LOCAL = "local";
constexpr const char* KEY_REMOTE = "remote";
constexpr const char* KEY_ACTIVE_LOCAL_MISSIONS = "activeLocalMissions";
constexpr const char* KEY_MESSAGES = "messages";
constexpr const char* KEY_IS_PUSH_ENABLED = "isPushEnabled";
// the old flat format, read only by the migration
constexpr const char* OLD_TESSILONS = "tessilons";
constexpr const char* OLD_LEVEL = "level";
constexpr const char* OLD_BONUS_MULTIPLIER = "bonusMultiplier";
constexpr const char* OLD_IS_PRO = "isPro";
/// The one name every tutorial mediator registers under (BaseTutorialMediator::NAME).
constexpr const char* TUTORIAL_MEDIATOR_NAME = "BaseTutorialMediator";
constexpr const char* OLD_BOUGHT_ITEMS = "boughtItems";
constexpr const char* OLD_GAME_TYPES = "gameTypes";

// Gives the slot a type of its own, and the pointer inside may stay empty, which store() takes as
// a request for the file store.
struct DefaultStore {
  std::shared_ptr<platform::runtime::LocalStore> store;
};

constinit platform::runtime::ServiceSlot<DefaultStore> heldStore("the user store");

std::shared_ptr<platform::runtime::LocalStore>& defaultStore() { return heldStore.get().store; }

// One shared record with default values that stands in for a missing one, so const getters can
// answer without creating anything in the profile.
const UserProgressVO& clearedProgress() {
  static const UserProgressVO cleared;
  return cleared;
}

/// The elements of an array's dense part or of a vector; none for anything else.
const std::vector<amf3::Value>* listItems(const amf3::Value& value) {
  if (auto array = value.array()) return &array->dense;
  if (auto vector = value.vector()) return &vector->items;
  return nullptr;
}

// NaN and infinity count as absent, so a damaged number cannot spread into the balance or a
// timestamp.
std::optional<double> finiteNumber(const amf3::Value& value) {
  auto number = value.asNumber();
  if (!number || !std::isfinite(*number)) return std::nullopt;
  return number;
}

/// A member of a map-like AMF3 value by its text key: object members, or an
/// array's associative part or dense index.
amf3::Value memberOf(const amf3::Value& container, const std::string& key) {
  if (auto object = container.object()) return object->get(key);
  if (auto array = container.array()) {
    if (const amf3::Value* named = array->associative.find(key)) return *named;
    std::size_t index = 0;
    auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), index);
    // The whole key must be a number within the dense part: with four elements "3" finds the last
    // one, while "3x", "-1" and "4" fall through to the empty value.
    if (error == std::errc() && end == key.data() + key.size() && index < array->dense.size())
      return array->dense[index];
  }
  return {};
}

bool isTrue(const amf3::Value& value) { return value.asBool().value_or(false); }

}  // namespace

// Reads the store at once, so a default store must be installed with setDefaultStore() before the
// proxy is made.
UserProxy::UserProxy() : BaseProxy(NAME) { load(); }

UserProxy::~UserProxy() = default;

platform::runtime::ServiceScope UserProxy::holdDefaultStore() { return heldStore.open(); }

void UserProxy::setDefaultStore(std::shared_ptr<platform::runtime::LocalStore> store) {
  defaultStore() = std::move(store);
}

void UserProxy::registerClassAliases() {
  // These texts are inside every stored user record; they never change.
  auto& registry = amf3::ClassRegistry::global();
  registry.registerClass<AccountVO>(AccountVO::ALIAS);
  registry.registerClass<UserProgressVO>(UserProgressVO::ALIAS);
  registry.registerClass<MessageVO>(MessageVO::ALIAS);
}

// ---- store ----

platform::runtime::LocalStore& UserProxy::store() {
  // Chosen on first use and then kept: a later setDefaultStore() does not reach a proxy that
  // already has its store.
  if (!_store) _store = defaultStore() ? defaultStore() : makeFileStore();
  return *_store;
}

void UserProxy::setLocalStore(std::shared_ptr<platform::runtime::LocalStore> store) {
  _store = std::move(store);
  // Starts again from the new store; changes not saved before this call are dropped. A null
  // argument makes store() choose the default again.
  load();
}

void UserProxy::load() {
  // Must come before decoding, because the decoder needs the aliases to turn stored records into
  // their classes.
  registerClassAliases();
  // The fresh object stays in place on each early return below, so the accessors always have a
  // profile to work on. The mission tables are not reset here; createMissions() rebuilds them.
  _statistics = amf3::Object::make();
  _unreadableStore = false;
  _local = nullptr;
  _remote = nullptr;
  _messages.reset();
  _activeLocalMissions.reset();
  syncInProgress = false;
  retrievingMessages = false;
  threads.clear();

  const char* name = Constants::STATISTICS_SO_NAME;
  auto bytes = store().read(name);
  if (!bytes) {
    // Missing is a first start; present but unreadable must not be overwritten unseen.
    _unreadableStore = store().exists(name);
    if (_unreadableStore) warn("load - store \"{0}\" unreadable, starting a fresh profile", {name});
    return;
  }
  // An empty store holds nothing worth keeping, so it is a plain first start and _unreadableStore
  // stays false.
  if (bytes->empty()) return;

  std::string error;
  // Deciphering works in place, hence the copy. An empty result counts as a failure too, since it
  // cannot hold a profile.
  auto plain = *bytes;
  if (!CryptUtil::decryptBytes(plain, &error) || plain.empty()) {
    warn("load - store \"{0}\" does not decipher ({1}), starting a fresh profile", {name, error});
    _unreadableStore = true;
    return;
  }
  amf3::Decoder decoder;
  auto decoded = decoder.decode(plain);
  std::shared_ptr<amf3::Object> object = decoded ? decoded->object() : nullptr;
  // a profile is a tree; a cycle (which shared pointers never free) is damage
  if (object && amf3::Graph::hasCycle(*decoded)) {
    amf3::Graph::release(*decoded);
    warn("load - store \"{0}\" holds a reference cycle, starting a fresh profile", {name});
    _unreadableStore = true;
    return;
  }
  if (!object) {
    // The cycle test above ran only for objects. Any other decoded value may contain a cycle as
    // well, so it is taken apart before it is dropped.
    if (decoded) amf3::Graph::release(*decoded);
    warn("load - store \"{0}\" holds no profile ({1}), starting a fresh profile",
         {name, decoded ? std::string("not an object") : decoded.error()});
    _unreadableStore = true;
    return;
  }
  _statistics = std::move(object);
  // Both pointers refer to the records inside the statistics object, so later changes through them
  // are part of the next save without being set again.
  _local = storedProgress(KEY_LOCAL);
  _remote = storedProgress(KEY_REMOTE);
}

UserProgressPtr UserProxy::storedProgress(const char* key) const {
  // Null when the member is missing or is not a progress record; createLocalAndRemoteProgress()
  // then supplies one.
  return _statistics->get(key).as<UserProgressVO>();
}

// Writes the cached lists back into the statistics object. A list that was never asked for is
// still unset and keeps its stored form untouched. Edits made through the reference from
// messages() reach the object only here.
void UserProxy::storeLists() {
  if (_messages) {
    auto list = amf3::Array::make();
    for (const auto& message : *_messages) list->dense.emplace_back(message);
    _statistics->set(KEY_MESSAGES, list);
  }
  if (_activeLocalMissions) {
    auto list = amf3::Array::make();
    for (std::int32_t id : *_activeLocalMissions) list->dense.emplace_back(id);
    _statistics->set(KEY_ACTIVE_LOCAL_MISSIONS, list);
  }
}

bool UserProxy::saveLocalStatistics() {
  // The encoder sees only the statistics object, so the cached lists have to be copied into it
  // first.
  storeLists();
  amf3::Encoder encoder;
  auto bytes = encoder.encode(amf3::Value(_statistics));
  if (!bytes) {
    log("saveLocalStatistics - not encoded: {0}", {bytes.error()});
    return false;
  }
  std::string error;
  if (!CryptUtil::encryptBytes(*bytes, &error)) {
    log("saveLocalStatistics - not enciphered: {0}", {error});  // never written in the clear
    return false;
  }
  const char* name = Constants::STATISTICS_SO_NAME;
  // Reached only once the new bytes are ready: if encoding or enciphering fails, the unreadable
  // store has not been moved.
  if (_unreadableStore) {
    // The old bytes may still hold a player's progress: keep them beside the store.
    if (store().exists(name)) {
      // The time in milliseconds gives the kept copy a name of its own, so a store found
      // unreadable later does not land on the same name.
      const std::string suffix = std::string(UNREADABLE_SUFFIX) + std::to_string(Clocks::wall().epochMs());
      if (!store().keepAside(name, suffix)) {
        warn("saveLocalStatistics - unreadable store \"{0}\" could not be kept aside; not overwritten",
             {name});
        storeNotWritten(name);
        return false;
      }
      warn("saveLocalStatistics - unreadable store kept as \"{0}\"", {std::string(name) + suffix});
    }
    // Cleared only when nothing unreadable is in the way any more. After a failed keepAside() the
    // flag stays set, and the next save tries again before writing.
    _unreadableStore = false;
  }
  // Failures of the storage itself go through storeNotWritten(); encoding and cipher failures
  // above are only logged.
  if (!store().write(name, *bytes)) {
    storeNotWritten(name);
    return false;
  }
  return true;
}

// ---- profile ----

AccountPtr UserProxy::account() {
  // A missing account is created on first access and put into the profile, so callers can edit the
  // returned record directly; it becomes permanent with the next save.
  if (auto stored = _statistics->get(KEY_ACCOUNT).as<AccountVO>()) return stored;
  auto fresh = std::make_shared<AccountVO>();
  _statistics->set(KEY_ACCOUNT, fresh);
  return fresh;
}

std::int32_t UserProxy::tutorialStatus() const {
  return _statistics->get(KEY_TUTORIAL_STATUS).asInt().value_or(TutorialStatus::NOT_STARTED);
}

// Like the other plain setters of the profile, this changes memory only; saveLocalStatistics()
// makes it permanent.
void UserProxy::setTutorialStatus(std::int32_t value) { _statistics->set(KEY_TUTORIAL_STATUS, value); }

bool UserProxy::tutorialActive() const {
  // The stored status alone holds for ever once the tutorial is quit half-way: then no
  // match could end with its result. The stand-alone explanations share the mediator
  // name but run with the counter at 0 or after the tutorial is finished.
  return tutorialStatus() != TutorialStatus::ALL_FINISHED && _tutorialStep > 0 &&
         TessilonFacade::instance().hasMediator(TUTORIAL_MEDIATOR_NAME);
}

bool UserProxy::hasSeenMissionHowTo() const { return isTrue(_statistics->get(KEY_HAS_SEEN_MISSION_HOW_TO)); }

void UserProxy::setHasSeenMissionHowTo(bool value) { _statistics->set(KEY_HAS_SEEN_MISSION_HOW_TO, value); }

bool UserProxy::warnInactiveMissions() const { return isTrue(_statistics->get(KEY_WARN_INACTIVE_MISSIONS)); }

void UserProxy::setWarnInactiveMissions(bool value) { _statistics->set(KEY_WARN_INACTIVE_MISSIONS, value); }

double UserProxy::lastMessageTimestamp() const {
  auto stored = finiteNumber(_statistics->get(KEY_LAST_MESSAGE_TIMESTAMP));
  // A stored 0 counts as not set. The current time is returned but not stored, so the answer moves
  // on with the clock until setLastMessageTimestamp() is called.
  if (stored && *stored != 0) return *stored;
  return static_cast<double>(Clocks::wall().epochMs());
}

void UserProxy::setLastMessageTimestamp(double value) { _statistics->set(KEY_LAST_MESSAGE_TIMESTAMP, value); }

std::string UserProxy::lastUpdatedVersion() const {
  // Held in a local because asString() returns a pointer to the text, which must stay valid until
  // the return below has copied it.
  const amf3::Value value = _statistics->get(KEY_LAST_UPDATED_VERSION);
  const std::string* stored = value.asString();
  return stored && !stored->empty() ? *stored : DEFAULT_VERSION;
}

void UserProxy::setLastUpdatedVersion(const std::string& value) {
  _statistics->set(KEY_LAST_UPDATED_VERSION, value);
}

GameMetaPtr UserProxy::lastCreatedGame() const {
  return _statistics->get(KEY_LAST_CREATED_GAME).as<GameMetaVO>();
}

void UserProxy::setLastCreatedGame(GameMetaPtr value) {
  _statistics->set(KEY_LAST_CREATED_GAME, std::move(value));
}

bool UserProxy::isPushEnabled() const { return isTrue(_statistics->get(KEY_IS_PUSH_ENABLED)); }

void UserProxy::setIsPushEnabled(bool value) { _statistics->set(KEY_IS_PUSH_ENABLED, value); }

std::string UserProxy::uuid() {
  const amf3::Value value = _statistics->get(KEY_UUID);
  const std::string* stored = value.asString();
  if (stored && !stored->empty()) return *stored;
  // Made once and put into the profile, so later calls return the same id. Later starts find it
  // too once the profile has been saved.
  std::string fresh = UIDUtil::createUID();
  _statistics->set(KEY_UUID, fresh);
  return fresh;
}

// ---- progress ----

void UserProxy::createLocalAndRemoteProgress() {
  // Checked apart from the local record, because a profile may hold one without the other.
  if (!_remote) {
    _remote = std::make_shared<UserProgressVO>();
    _statistics->set(KEY_REMOTE, _remote);
  }
  // An existing local record ends the function here, so the old flat values are taken over once
  // and never overwrite newer progress.
  if (_local) return;

  auto local = std::make_shared<UserProgressVO>();
  // An old value that is missing, unusable or 0 leaves the default of the new record in place; the
  // same goes for level and multiplier below.
  if (auto old = finiteNumber(_statistics->get(OLD_TESSILONS)); old && *old != 0) local->tessilons = *old;
  if (auto old = _statistics->get(OLD_LEVEL).asInt(); old && *old != 0) local->level = *old;
  if (auto old = finiteNumber(_statistics->get(OLD_BONUS_MULTIPLIER)); old && *old != 0)
    local->pointsMultiplier = *old;
  local->isPro = isTrue(_statistics->get(OLD_IS_PRO)) || Constants::system().isPro;
  // Easy comes out false here unless bought; the remote record keeps it unlocked.
  const amf3::Value gameTypes = memberOf(_statistics->get(OLD_BOUGHT_ITEMS), OLD_GAME_TYPES);
  // The old format keys game types by their number as text. memberOf() finds them whether the
  // container was stored as an object or as an array.
  auto bought = [&gameTypes](std::int32_t type) { return isTrue(memberOf(gameTypes, std::to_string(type))); };
  local->hasGameTypeEasy = bought(GameType::AI_EASY);
  local->hasGameTypeNormal = bought(GameType::AI_NORMAL);
  local->hasGameTypeHard = bought(GameType::AI_HARD);
  local->hasGameTypeTimeAttack = bought(GameType::TIME_ATTACK);
  // writableLocal() dereferences _local right after this function returns, so it must be set
  // whether or not the save below succeeds.
  _local = local;
  _statistics->set(KEY_LOCAL, _local);
  // Saved at once so that the next start finds the new record. If the save fails, the migrated
  // values stay in memory for a later one.
  saveLocalStatistics();
}

const UserProgressVO& UserProxy::localOrCleared() const { return _local ? *_local : clearedProgress(); }

const UserProgressVO& UserProxy::remoteOrCleared() const { return _remote ? *_remote : clearedProgress(); }

UserProgressVO& UserProxy::writableLocal() {
  // A write before start-up's migration runs the migration first, so old data is not lost.
  if (!_local) createLocalAndRemoteProgress();
  return *_local;
}

// For counters, where each record holds its own share. The sum is formed as a double and then
// limited, since adding two 32-bit values could overflow: 2147483000 and 1000 give 2147483647. A
// property the record has no value for counts as 0.
std::int32_t UserProxy::sumOf(const std::string& property) const {
  const double sum =
      localOrCleared().value(property).value_or(0) + remoteOrCleared().value(property).value_or(0);
  return static_cast<std::int32_t>(std::clamp(sum, -2147483648.0, 2147483647.0));
}

// For values that both records state in full, where adding would count them twice: level 3 and
// level 5 give 5, not 8.
double UserProxy::maxOf(const std::string& property) const {
  return std::max(localOrCleared().value(property).value_or(0),
                  remoteOrCleared().value(property).value_or(0));
}

double UserProxy::propertyValue(const std::string& property) const {
  // Names the properties merged by maximum; what is not listed is summed. A new property that is a
  // level, a limit or a flag belongs in this list.
  static const std::string_view maxima[] = {P::LEVEL,
                                            P::POINTS_MULTIPLIER,
                                            P::FINISH_ROUND_BONUS,
                                            P::CHANGES_PER_ROUND,
                                            P::TIME_TIMEATTACK,
                                            P::MISSION_SLOTS,
                                            P::HIGHEST_DROP,
                                            P::IS_PRO,
                                            P::HAS_GAMETYPE_EASY,
                                            P::HAS_GAMETYPE_NORMAL,
                                            P::HAS_GAMETYPE_HARD,
                                            P::HAS_GAMETYPE_TIMEATTACK};
  if (std::find(std::begin(maxima), std::end(maxima), property) != std::end(maxima)) return maxOf(property);
  // Kept away from sumOf(), which would cut the balance to a 32-bit integer.
  if (property == P::TESSILONS) return tessilons();
  return sumOf(property);
}

bool UserProxy::isPro() const {
  if (Constants::system().isPro) return true;
  // The stored flags count only once both records exist; until then the system setting alone
  // decides.
  if (!_local || !_remote) return false;
  return _local->isPro || _remote->isPro;
}

// Writes the local record without a notification, like the other plain progress setters below.
// Since reads take the higher of both records, lowering a local value shows only if the remote one
// is lower too.
void UserProxy::setIsPro(bool value) { writableLocal().isPro = value; }

double UserProxy::tessilons() const { return localOrCleared().tessilons + remoteOrCleared().tessilons; }

std::int32_t UserProxy::level() const { return std::max(localOrCleared().level, remoteOrCleared().level); }

void UserProxy::setLevel(std::int32_t value) {
  auto& local = writableLocal();
  if (local.level == value) return;
  local.level = value;
  // The body is the local level just written; level() may be higher if the remote record is ahead.
  sendNotification(UserNotifications::LEVEL_CHANGED, value);
}

double UserProxy::pointsMultiplier() const {
  return std::max(localOrCleared().pointsMultiplier, remoteOrCleared().pointsMultiplier);
}

void UserProxy::setPointsMultiplier(double value) { writableLocal().pointsMultiplier = value; }

std::int32_t UserProxy::finishRoundBonus() const {
  return std::max(localOrCleared().finishRoundBonus, remoteOrCleared().finishRoundBonus);
}

void UserProxy::setFinishRoundBonus(std::int32_t value) { writableLocal().finishRoundBonus = value; }

std::int32_t UserProxy::timeAttackTime() const {
  return std::max(localOrCleared().timeAttackTime, remoteOrCleared().timeAttackTime);
}

void UserProxy::setTimeAttackTime(std::int32_t value) { writableLocal().timeAttackTime = value; }

std::int32_t UserProxy::changesPerRound() const {
  return std::max(localOrCleared().changesPerRound, remoteOrCleared().changesPerRound);
}

void UserProxy::setChangesPerRound(std::int32_t value) { writableLocal().changesPerRound = value; }

std::int32_t UserProxy::missionSlots() const {
  return std::max(localOrCleared().missionSlots, remoteOrCleared().missionSlots);
}

void UserProxy::setMissionSlots(std::int32_t value) { writableLocal().missionSlots = value; }

std::int32_t UserProxy::pointsCollected() const { return sumOf(P::POINTS_COLLECTED); }
std::int32_t UserProxy::gamesWon() const { return sumOf(P::GAMES_WON_TOTAL); }
std::int32_t UserProxy::gamesWonEasy() const { return sumOf(P::GAMES_WON_EASY); }
std::int32_t UserProxy::gamesWonMedium() const { return sumOf(P::GAMES_WON_MEDIUM); }
std::int32_t UserProxy::gamesWonHard() const { return sumOf(P::GAMES_WON_HARD); }
std::int32_t UserProxy::gamesWonVelmoth() const { return sumOf(P::GAMES_WON_VELMOTH); }
std::int32_t UserProxy::gamesWonClassic() const { return sumOf(P::GAMES_WON_CLASSIC); }
std::int32_t UserProxy::gamesWonMinimal() const { return sumOf(P::GAMES_WON_MINIMAL); }
std::int32_t UserProxy::gamesWonExtended() const { return sumOf(P::GAMES_WON_EXTENDED); }
std::int32_t UserProxy::finishedRounds() const { return sumOf(P::FINISHED_ROUNDS); }
std::int32_t UserProxy::specialFieldsUsed() const { return sumOf(P::SPECIAL_FIELDS_USED); }
std::int32_t UserProxy::combo2x() const { return sumOf(P::COMBO_2X); }
std::int32_t UserProxy::combo3x() const { return sumOf(P::COMBO_3X); }
std::int32_t UserProxy::combo4x() const { return sumOf(P::COMBO_4X); }
std::int32_t UserProxy::multipliersUsed() const { return sumOf(P::MULTIPLIERS_USED); }
std::int32_t UserProxy::missionsCompleted() const { return sumOf(P::MISSIONS_COMPLETED); }
std::int32_t UserProxy::timeAttackEnded() const { return sumOf(P::TIME_ATTACK_ENDED); }
std::int32_t UserProxy::droppedNumbers() const { return sumOf(P::DROPPED_NUMBERS); }
std::int32_t UserProxy::highestDrop() const {
  // A personal best rather than a counter, hence the maximum instead of sumOf().
  return std::max(localOrCleared().highestDrop, remoteOrCleared().highestDrop);
}

void UserProxy::setActivatedGameType(std::int32_t type, bool) {
  switch (type) {
    case GameType::AI_EASY:
      writableLocal().hasGameTypeEasy = true;
      break;
    case GameType::AI_NORMAL:
      writableLocal().hasGameTypeNormal = true;
      break;
    case GameType::AI_HARD:
      writableLocal().hasGameTypeHard = true;
      break;
    case GameType::TIME_ATTACK:
      writableLocal().hasGameTypeTimeAttack = true;
      break;
    // Other types have no unlock flag, so there is nothing to store; hasActivatedGameType()
    // reports them as open.
    default:
      break;
  }
}

bool UserProxy::hasActivatedGameType(std::int32_t type) const {
  if (isPro()) return true;
  const auto& local = localOrCleared();
  const auto& remote = remoteOrCleared();
  switch (type) {
    case GameType::AI_EASY:
      return local.hasGameTypeEasy || remote.hasGameTypeEasy;
    case GameType::AI_NORMAL:
      return local.hasGameTypeNormal || remote.hasGameTypeNormal;
    case GameType::AI_HARD:
      return local.hasGameTypeHard || remote.hasGameTypeHard;
    case GameType::TIME_ATTACK:
      return local.hasGameTypeTimeAttack || remote.hasGameTypeTimeAttack;
    default:
      return true;
  }
}

// ---- currency ----

void UserProxy::addTessilons(double value) {
  // A single NaN added to the balance would make every later sum NaN.
  if (std::isnan(value)) return;
  const double balance = tessilons();
  const double cap = Constants::MAX_TESSILONS;
  if (balance + value > cap) {
    // Fills up to the cap only. With a cap of 1000 and a balance of 990, adding 25 becomes adding
    // 10; at or above the cap it becomes 0. The message is shown in both cases, before the early
    // return below.
    value = balance >= cap ? 0 : cap - balance;
    tracker().logEvent("max_tessilons_reached");
    sendNotification(EffectNotifications::SHOW_ERROR_MESSAGE, getString("error.maxtessilons"));
  }
  if (value == 0) return;
  // The cap was measured on the total of both records, but the local one takes the whole change.
  writableLocal().tessilons += value;
  sendNotification(UserNotifications::TESSILONS_CHANGED, tessilons());
}

void UserProxy::removeTessilons(double value) {
  if (value == 0 || std::isnan(value)) return;
  // Only the local record pays, so it may go negative while the total stays right: local 10 and
  // remote 50 less 30 gives -20 and 50, a balance of 30.
  writableLocal().tessilons -= value;
  sendNotification(UserNotifications::TESSILONS_CHANGED, tessilons());
}

// ---- statistics ----

bool UserProxy::addPropertyValue(const std::string& property, std::int32_t value) {
  // Counters grow only while an active mission watches them; otherwise the call stores nothing and
  // returns false. MISSIONS_COMPLETED is the exception and is recorded even when unwatched.
  if (watchCount(property) <= 0 && property != P::MISSIONS_COMPLETED) return false;
  if (!writableLocal().add(property, value)) return false;
  // Missions are checked after an increase only; a decrease is stored without any check.
  if (value > 0) {
    // A completion may change the active set (and nest further completions): walk a copy.
    const auto watched = _activeMissions;
    for (const auto& [id, mission] : watched) {
      if (!_activeMissions.count(id)) continue;  // retired by an earlier completion of this walk
      // isAffected() comes first, so check() runs only on missions that depend on the changed
      // property.
      if (mission->isAffected(property) && mission->check())
        sendNotification(Notifications::MISSION_COMPLETED, mission);
    }
  }
  return true;
}

// ---- messages ----

std::vector<MessagePtr>& UserProxy::messages() {
  // Read from the profile on first use and cached from then on, so the returned reference can be
  // edited in place.
  if (!_messages) {
    std::vector<MessagePtr> list;
    bool valid = false;
    const amf3::Value stored = _statistics->get(KEY_MESSAGES);
    if (const auto* items = listItems(stored)) {
      valid = true;
      for (const auto& item : *items) {
        auto message = item.as<MessageVO>();
        if (!message) {
          // All or nothing: one element that is not a message discards the whole list, and the
          // profile then gets an empty one.
          valid = false;
          break;
        }
        list.push_back(std::move(message));
      }
    }
    if (!valid) list.clear();
    _messages = std::move(list);
    // Replaces the stored form at once, so a list that came as a vector or was damaged is a plain
    // array from here on.
    storeLists();
  }
  return *_messages;
}

void UserProxy::removeMessage(const MessagePtr& message) {
  auto& list = messages();
  // Compares pointers: pass the very object taken from messages(), because a copy with equal
  // content is not found and nothing happens.
  auto found = std::find(list.begin(), list.end(), message);
  if (found == list.end()) return;
  list.erase(found);
  sendNotification(UserNotifications::MESSAGES_CHANGED);
  // Recounted after the erase, so the unread number matches the list that remains.
  updateNumberOfMessages();
}

// Counts from scratch instead of adjusting the old number, so it can be called after any change to
// the list or to hasBeenRead. The notification goes out even when the number is unchanged.
void UserProxy::updateNumberOfMessages() {
  const auto& list = messages();
  numberOfUnreadMessages = static_cast<std::int32_t>(
      std::count_if(list.begin(), list.end(), [](const MessagePtr& m) { return !m->hasBeenRead; }));
  sendNotification(UserNotifications::MESSAGES_UNREAD_CHANGED);
}

// ---- missions ----

void UserProxy::createMissions() {
  _missions = MissionFactory::createAll(*this);
  _missionDictionary.clear();
  // refreshMissions() looks missions up by id, so the dictionary must be filled before it runs.
  for (const auto& mission : _missions) _missionDictionary[mission->id()] = mission;
  // Cleared before the refresh, which books the stored missions again and would otherwise count on
  // top of old entries.
  _activeMissions.clear();
  _activeProperties.clear();
  _numActiveMissions = 0;
  // False skips the completion checks, so building the missions sends no MISSION_COMPLETED.
  refreshMissions(false);
  // This mission is entered by hand because setMissionActivity() ignores missions that cannot be
  // paused, and it is left out of _numActiveMissions. It comes after the refresh, which may raise
  // its level and so decide whether it is completed.
  if (auto completed = getMission(COMPLETED_MISSIONS_MISSION_ID); completed && !completed->isCompleted()) {
    _activeMissions[completed->id()] = completed;
    _activeProperties[completed->affectedProperty()] = 1;
  }
}

MissionPtr UserProxy::getMission(std::int32_t id) const {
  auto found = _missionDictionary.find(id);
  return found == _missionDictionary.end() ? nullptr : found->second;
}

std::int32_t UserProxy::watchCount(const std::string& property) const {
  auto found = _activeProperties.find(property);
  return found == _activeProperties.end() ? 0 : found->second;
}

const std::vector<std::int32_t>& UserProxy::activeLocalMissions() {
  if (!_activeLocalMissions) {
    std::vector<std::int32_t> ids;
    const amf3::Value stored = _statistics->get(KEY_ACTIVE_LOCAL_MISSIONS);
    if (const auto* items = listItems(stored)) {
      // Elements that are not integers are skipped one by one, unlike messages(), where a single
      // bad element empties the list.
      for (const auto& item : *items)
        if (auto id = item.asInt()) ids.push_back(*id);
    }
    _activeLocalMissions = std::move(ids);
    storeLists();
  }
  return *_activeLocalMissions;
}

void UserProxy::watch(const std::string& property, std::int32_t delta) {
  auto& count = _activeProperties[property];
  // Keeps the count from going below 0. After retireMission() has set it to 0, a further -1
  // changes nothing; at -1 the next +1 would only reach 0, and addPropertyValue() would ignore a
  // property that is watched.
  if (delta > 0 || count > 0) count += delta;
}

// Books the mission's active flag in three places that must agree: the active missions with their
// number, the watch counts and the stored id list. Set the flag before calling; calling again with
// the same flag changes nothing.
void UserProxy::setMissionActivity(const MissionPtr& mission) {
  if (!mission || !mission->canBePaused()) return;  // the completed-missions mission takes no slot
  (void)activeLocalMissions();                      // read the stored list first
  auto& ids = *_activeLocalMissions;
  const std::int32_t id = mission->id();
  auto listed = std::find(ids.begin(), ids.end(), id);
  if (mission->active()) {
    // Counts a mission only when it is new to the map, so repeated calls do not use up further
    // slots or raise the watch count twice.
    if (!_activeMissions.count(id)) {
      ++_numActiveMissions;
      _activeMissions[id] = mission;
      watch(mission->affectedProperty(), 1);
    }
    if (listed == ids.end()) ids.push_back(id);
  } else {
    // erase() tells whether the mission was booked at all; only then are the slot and the watch
    // given back.
    if (_activeMissions.erase(id)) {
      --_numActiveMissions;
      watch(mission->affectedProperty(), -1);
    }
    // Tested apart from the map, because an id read from the store can be listed without ever
    // having been activated.
    if (listed != ids.end()) ObjectUtil::arrayRemove(ids, static_cast<int>(listed - ids.begin()));
  }
  storeLists();
}

void UserProxy::retireMission(const MissionPtr& mission) {
  if (!mission) return;
  // A pausable mission is switched off and unbooked, which frees its slot and removes its id from
  // the stored list. If it is already inactive, there is nothing to do.
  if (mission->canBePaused()) {
    if (mission->active()) {
      mission->setActive(false);
      setMissionActivity(mission);
    }
    return;
  }
  // A mission that cannot be paused was entered directly in these two maps, so it is removed
  // directly as well; no slot number changes.
  _activeMissions.erase(mission->id());
  _activeProperties[mission->affectedProperty()] = 0;
}

void UserProxy::addMissionLevel(std::int32_t missionID, std::int32_t missionLevel) {
  writableLocal().setMissionLevel(missionID, missionLevel);
}

void UserProxy::refreshMissions(bool checkMissions) {
  for (const UserProgressVO* record : {_local.get(), _remote.get()}) {
    if (!record) continue;
    for (const auto& entry : record->missionLevelEntries()) {
      auto mission = getMission(entry.missionId);
      // Levels only rise here, so the highest of both records and the mission itself wins: 2 in
      // the local and 4 in the remote record give 4, whichever is read first.
      if (mission && mission->level() < entry.level) mission->setLevel(entry.level);
    }
  }
  if (checkMissions) {
    // The copy keeps the walk valid if a MISSION_COMPLETED handler replaces _missions. Paused
    // missions are checked too, unlike in addPropertyValue().
    const auto all = _missions;
    for (const auto& mission : all) {
      if (!mission->isCompleted() && mission->check())
        sendNotification(Notifications::MISSION_COMPLETED, mission);
    }
  }
  const auto stored = activeLocalMissions();  // a copy: booking edits the list
  for (std::int32_t id : stored) {
    auto mission = getMission(id);
    // Missions already active keep their slot and are not booked again; ids without a mission are
    // passed over and stay in the list.
    if (!mission || mission->active()) continue;
    // The stored order decides who gets a slot: with two free slots and the ids 4, 7 and 9, the
    // first two become active. 9 is set inactive, and the call below takes it off the list.
    mission->setActive(!mission->isCompleted() && hasAvailableMissionSlots());
    setMissionActivity(mission);
  }
  sendNotification(Notifications::UPDATE_MISSIONS_VIEW, false);
}

// Resets the missions, not the progress records: level entries left in those would raise the
// missions again at the next refreshMissions().
void UserProxy::clearMissions() {
  _activeMissions.clear();
  _activeProperties.clear();
  (void)activeLocalMissions();  // read the stored list first
  _activeLocalMissions->clear();
  storeLists();
  _numActiveMissions = 0;
  // The flags can be set directly, without setMissionActivity(), because the maps, the id list and
  // the slot number have already been emptied above.
  for (const auto& mission : _missions) {
    mission->setLevel(1);
    mission->setActive(false);
  }
  // Entered without the isCompleted() test that createMissions() makes, as its level has just gone
  // back to 1.
  if (auto completed = getMission(COMPLETED_MISSIONS_MISSION_ID)) {
    _activeMissions[completed->id()] = completed;
    _activeProperties[completed->affectedProperty()] = 1;
  }
  sendNotification(Notifications::UPDATE_MISSIONS_VIEW, false);
}

}  // namespace tessilon
