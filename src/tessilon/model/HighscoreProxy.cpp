/*
 * Keeps a table of highscore slots keyed by game type, game mode and coin deck, and moves it
 * between memory, an enciphered local store and an online service. Construction loads the table at
 * once; a missing or unreadable store gives a first-run table instead, and unreadable bytes are
 * moved aside before anything is written over them. An online load hands the standard-deck slots
 * to a task, whose reply is merged into the same slots, saved and then announced by notifications.
 * The three-level map is the shared state, and look-ups through getHighscore may add slots to it.
 */
#include "tessilon/model/HighscoreProxy.h"

#include <charconv>
#include <functional>
#include <set>
#include <tuple>

#include "platform/amf3/Array.h"
#include "platform/amf3/ClassRegistry.h"
#include "platform/amf3/Decoder.h"
#include "platform/amf3/Encoder.h"
#include "platform/amf3/Graph.h"
#include "platform/amf3/Object.h"
#include "platform/runtime/LocalStore.h"
#include "tessilon/TessilonFacade.h"
#include "tessilon/model/UserProxy.h"
#include "tessilon/model/constants/CoinDeckType.h"
#include "tessilon/model/constants/Constants.h"
#include "tessilon/model/constants/notifications/EffectNotifications.h"
#include "tessilon/model/constants/notifications/Notifications.h"
#include "tessilon/model/vo/XmlReplyVO.h"
#include "tessilon/util/Clocks.h"
#include "tessilon/util/CryptUtil.h"
#include "tessilon/util/Responder.h"
#include "tessilon/util/highscore/HighscoreUtil.h"
#include "tessilon/util/highscore/LoadHighscoreTask.h"

namespace tessilon {

namespace amf3 = platform::amf3;

namespace {

// the slots of a first start
constexpr std::int32_t FIRST_RUN_TYPES[] = {2, 3, 4, 0, 1, 9};
constexpr std::int32_t FIRST_RUN_MODES[] = {2, 0, 1};
constexpr std::int32_t FIRST_RUN_DECKS[] = {0, 1};

struct DefaultStore {
  std::shared_ptr<platform::runtime::LocalStore> store;
};

// constinit forces initialisation before any dynamic initialiser runs, so the slot does not depend
// on the order in which other static objects are built.
constinit platform::runtime::ServiceSlot<DefaultStore> heldStore("the highscore store");

std::shared_ptr<platform::runtime::LocalStore>& defaultStore() { return heldStore.get().store; }

/// Calls `visit(index, value)` for every element of an array by its index: the
/// dense part and the associative members named by a decimal index.
void forEachIndexed(const amf3::Value& value,
                    const std::function<void(std::int32_t, const amf3::Value&)>& visit) {
  // A value that is not an array visits nothing, so a damaged level of the nested table drops out
  // without stopping its neighbours.
  auto array = value.array();
  if (!array) return;
  // Dense elements from index 1000 on are ignored, which bounds the work a damaged store can
  // cause; the associative members below have no such limit.
  for (std::size_t i = 0; i < array->dense.size() && i < 1000; ++i)
    visit(static_cast<std::int32_t>(i), array->dense[i]);
  for (const auto& [name, item] : array->associative.entries()) {
    std::int32_t index = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), index);
    // The whole name has to parse as a number: "12" visits index 12, while "12a" stops at the
    // letter and is skipped. "-1" does parse, so the visitor must reject negative indexes itself.
    if (error == std::errc() && end == name.data() + name.size()) visit(index, item);
  }
}

/// The index-aligned array of a map; null where no key is.
template <class T, class Write>
std::shared_ptr<amf3::Array> indexedArray(const std::map<std::int32_t, T>& map, Write write) {
  // Position stands for the key, so gaps are filled with null: a map with keys 2 and 4 becomes
  // five elements with nulls at 0, 1 and 3. Negative keys have no position and are left out.
  auto array = amf3::Array::make();
  for (const auto& [index, item] : map) {
    if (index < 0) continue;
    if (array->dense.size() <= static_cast<std::size_t>(index))
      array->dense.resize(static_cast<std::size_t>(index) + 1, amf3::Value(nullptr));
    array->dense[static_cast<std::size_t>(index)] = write(item);
  }
  return array;
}

}  // namespace

HighscoreProxy::HighscoreProxy() : BaseProxy(NAME) { load(); }

HighscoreProxy::~HighscoreProxy() = default;

platform::runtime::ServiceScope HighscoreProxy::holdDefaultStore() { return heldStore.open(); }

// Affects proxies that have not yet picked a store. The constructor already picks one through
// load(), so this has to be called before the proxy is built.
void HighscoreProxy::setDefaultStore(std::shared_ptr<platform::runtime::LocalStore> store) {
  defaultStore() = std::move(store);
}

void HighscoreProxy::registerClassAliases() {
  auto& registry = amf3::ClassRegistry::global();
  registry.registerClass<HighscoreVO>(HighscoreVO::ALIAS);
  registry.registerClass<HighscoreEntryVO>(HighscoreEntryVO::ALIAS);
}

// ---- store ----

platform::runtime::LocalStore& HighscoreProxy::store() {
  // The choice is made once and kept in _store; a default set later does not replace it.
  if (!_store) _store = defaultStore() ? defaultStore() : makeFileStore();
  return *_store;
}

// Reloads at once, so the table and last used name come from the new store and unsaved changes in
// memory are dropped.
void HighscoreProxy::setLocalStore(std::shared_ptr<platform::runtime::LocalStore> store) {
  _store = std::move(store);
  load();
}

// Fills one empty slot per combination: 6 types, 3 modes and 2 decks give 36 slots.
void HighscoreProxy::createFirstRunTable() {
  _table.clear();
  for (std::int32_t type : FIRST_RUN_TYPES)
    for (std::int32_t mode : FIRST_RUN_MODES)
      for (std::int32_t deck : FIRST_RUN_DECKS)
        _table[type][mode][deck] = std::make_shared<HighscoreVO>(type, mode, deck);
}

// Peels the store in layers: an outer object holds the last used name in plain form and the table
// as enciphered bytes, which decode to arrays nested by type, mode and deck. State is reset first,
// so a failure at any layer leaves nothing from an earlier load.
void HighscoreProxy::load() {
  registerClassAliases();
  _table.clear();
  _lastUsedName.reset();
  _unreadableStore = false;

  const char* name = Constants::HIGHSCORE_SO_NAME;
  const auto bytes = store().read(name);
  if (!bytes) {
    // A failed read alone does not tell a first start from damage; only a store that exists but
    // cannot be read is kept aside.
    _unreadableStore = store().exists(name);
    if (_unreadableStore) {
      warn("load - store \"{0}\" unreadable, starting the first-run table", {name});
      keepUnreadableAside();
    }
    createFirstRunTable();
    return;
  }
  amf3::Decoder outer;
  const auto decoded = outer.decode(*bytes);
  const std::shared_ptr<amf3::Object> object = decoded ? decoded->object() : nullptr;
  if (object) {
    // Read before the table and independently of it, so the name survives a table that cannot be
    // deciphered.
    const amf3::Value stored = object->get(KEY_LAST_USED_NAME);
    if (const std::string* text = stored.asString()) _lastUsedName = *text;
  }

  bool readable = false;
  if (object) {
    if (auto enciphered = object->get(KEY_HIGHSCORE).bytes()) {
      // Deciphering works in place, so it runs on a copy and leaves the decoded object's bytes as
      // they were.
      amf3::Bytes plain = *enciphered;
      std::string error;
      if (CryptUtil::decryptBytes(plain, &error) && !plain.empty()) {
        amf3::Decoder inner;
        auto table = inner.decode(plain);
        // a table is a tree; one with a cycle (never freed by shared pointers) is damage
        if (table && amf3::Graph::hasCycle(*table)) {
          // Shared pointers in a cycle keep each other alive, so the links must be broken
          // explicitly before the value goes out of scope.
          amf3::Graph::release(*table);
          log("load - table holds a reference cycle");
        } else if (table && table->isArray()) {
          readable = true;
          forEachIndexed(*table, [&](std::int32_t type, const amf3::Value& modes) {
            forEachIndexed(modes, [&](std::int32_t mode, const amf3::Value& decks) {
              forEachIndexed(decks, [&](std::int32_t deck, const amf3::Value& item) {
                auto slot = item.as<HighscoreVO>();
                // Null gaps and values of another class fail the cast and are skipped, so one bad
                // element costs only its own slot.
                if (!slot || type < 0 || mode < 0 || deck < 0) return;
                // the place in the table names the slot
                slot->gameType = type;
                slot->gameMode = mode;
                slot->coinDeck = deck;
                _table[type][mode][deck] = slot;
              });
            });
          });
        }
      } else {
        log("load - table does not decipher ({0})", {error});
      }
    } else if (object->has(KEY_HIGHSCORE)) {
      log("load - table is not a byte array");
    }
  }
  // Has to be worked out before the release below, which takes the decoded object apart.
  const bool holdsTable = object && object->has(KEY_HIGHSCORE);
  // the name and the table's bytes were copied out
  if (decoded) amf3::Graph::release(*decoded);
  // A table that decodes to an empty array still counts as readable: no first-run slots are made
  // then, and getHighscore adds them on demand.
  if (!readable) {
    // a store with no table at all (only a name, say) is not worth keeping aside
    _unreadableStore = !object || holdsTable;
    if (_unreadableStore) {
      warn("load - store \"{0}\" unreadable, starting the first-run table", {name});
      keepUnreadableAside();
    }
    createFirstRunTable();
  }
}

bool HighscoreProxy::keepUnreadableAside() {
  // The old bytes may hold the player's records: kept beside the store, never overwritten.
  const char* name = Constants::HIGHSCORE_SO_NAME;
  if (store().exists(name)) {
    // The time in milliseconds goes into the suffix so that stores set aside at different moments
    // get different names.
    const std::string suffix = std::string(UNREADABLE_SUFFIX) + std::to_string(Clocks::wall().epochMs());
    if (!store().keepAside(name, suffix)) {
      warn("unreadable store \"{0}\" could not be kept aside; not overwritten", {name});
      return false;
    }
    warn("unreadable store kept as \"{0}\"", {std::string(name) + suffix});
  }
  // Reached when the old bytes have been moved or no store exists, so saveLocalScore may write
  // again. After a failed move the flag stays set and blocks writing.
  _unreadableStore = false;
  return true;
}

// Builds the layers load() takes apart, from the inside out: encode the table, encipher it, wrap
// it with the name, encode again and write. Each failing step returns false before the store is
// touched.
bool HighscoreProxy::saveLocalScore() {
  auto table = indexedArray(_table, [](const auto& modes) {
    return amf3::Value(indexedArray(modes, [](const auto& decks) {
      return amf3::Value(indexedArray(decks, [](const HighscorePtr& slot) { return amf3::Value(slot); }));
    }));
  });
  amf3::Encoder encoder;
  auto bytes = encoder.encode(amf3::Value(table));
  if (!bytes) {
    log("saveLocalScore - not encoded: {0}", {bytes.error()});
    return false;
  }
  std::string error;
  // Enciphers in place; from here on the buffer holds the enciphered table, which is then moved
  // into the outer object.
  if (!CryptUtil::encryptBytes(*bytes, &error)) {
    log("saveLocalScore - not enciphered: {0}", {error});
    return false;
  }
  auto object = amf3::Object::make();
  object->set(KEY_HIGHSCORE, std::make_shared<amf3::Bytes>(std::move(*bytes)));
  if (_lastUsedName) object->set(KEY_LAST_USED_NAME, *_lastUsedName);
  amf3::Encoder outer;
  auto stored = outer.encode(amf3::Value(object));
  if (!stored) {
    log("saveLocalScore - not encoded: {0}", {stored.error()});
    return false;
  }
  const char* name = Constants::HIGHSCORE_SO_NAME;
  // Gives a move that failed during load another try. If it fails again the save is refused, so
  // the old records are not overwritten.
  if (_unreadableStore && !keepUnreadableAside()) {
    storeNotWritten(name);
    return false;
  }
  if (!store().write(name, *stored)) {
    storeNotWritten(name);
    return false;
  }
  return true;
}

// ---- look-ups ----

HighscorePtr HighscoreProxy::getHighscore(std::int32_t gameType, std::int32_t gameMode,
                                          std::int32_t coinDeck) {
  // Indexing the maps creates missing levels, so asking for an unknown slot adds an empty one,
  // which later saves include. Use hasHighscore to test without changing the table.
  HighscorePtr& slot = _table[gameType][gameMode][coinDeck];
  if (!slot) slot = std::make_shared<HighscoreVO>(gameType, gameMode, coinDeck);
  return slot;
}

bool HighscoreProxy::hasHighscore(std::int32_t gameType, std::int32_t gameMode, std::int32_t coinDeck) const {
  const auto type = _table.find(gameType);
  if (type == _table.end()) return false;
  const auto mode = type->second.find(gameMode);
  if (mode == type->second.end()) return false;
  const auto deck = mode->second.find(coinDeck);
  // A key whose pointer is null counts as no highscore.
  return deck != mode->second.end() && deck->second;
}

std::size_t HighscoreProxy::numHighscores() const {
  std::size_t count = 0;
  for (const auto& [type, modes] : _table)
    for (const auto& [mode, decks] : modes)
      for (const auto& [deck, slot] : decks) count += slot ? 1 : 0;
  return count;
}

// Gives only the standard-deck slots, ordered by type and then mode as the maps sort them. The
// pointers are shared with the table, so changes made through the list show up there.
std::vector<HighscorePtr> HighscoreProxy::highscoreList() const {
  std::vector<HighscorePtr> list;
  for (const auto& [type, modes] : _table)
    for (const auto& [mode, decks] : modes) {
      const auto standard = decks.find(CoinDeckType::STANDARD);
      if (standard != decks.end() && standard->second) list.push_back(standard->second);
    }
  return list;
}

// An entry is the user's own if it carries the account id. The user's uuid alone is not enough:
// the slot's local record must carry the same uuid too. Entries with zero points or no uuid belong
// to nobody.
bool HighscoreProxy::isMyHighscore(const HighscoreVO& slot, const HighscoreEntryVO& entry) {
  if (entry.points == 0 || entry.uuid.empty()) return false;
  auto user = TessilonFacade::userProxy();
  if (entry.uuid == user->account()->accountID) return true;
  if (entry.uuid != user->uuid()) return false;
  return slot.localRecord && !slot.localRecord->uuid.empty() && slot.localRecord->uuid == entry.uuid;
}

void HighscoreProxy::setIsLoadingOnlineScores(bool value) {
  // The notification goes out on every call, even when the value stays the same.
  _isLoadingOnlineScores = value;
  sendNotification(Notifications::ONLINE_SCORES_LOADING_CHANGED);
}

// ---- the service ----

void HighscoreProxy::loadOnlineScore(bool showError) {
  // Kept as a member because fault() runs later and has only the reply to go by.
  _showError = showError;
  setIsLoadingOnlineScores(true);
  // the proxy may be gone (a new facade) before the reply: then it is dropped
  std::weak_ptr<int> alive = _lifetime;
  auto responder = std::make_shared<Responder>(
      [this, alive](const platform::mvc::Body& data) {
        if (!alive.expired()) result(data);
      },
      [this, alive](const platform::mvc::Body& info) {
        if (!alive.expired()) fault(info);
      });
  auto task = std::make_shared<LoadHighscoreTask>(highscoreList());
  task->setResponder(responder);
  task->execute();
}

// Merges a reply in a fixed order: clear the loading state, update records, save, announce
// success, then send the effects and the count of unpaid weekly records.
void HighscoreProxy::result(const platform::mvc::Body& data) {
  const XmlReplyPtr reply = data.as<XmlReplyVO>();
  // A reply of another type takes the failure path, which also ends the loading state.
  if (!reply) {
    fault(LoadHighscoreTask::UNREADABLE_REPLY);
    return;
  }
  // The nodes are handles that own nothing, so reply has to stay in scope while they are used.
  const pugi::xml_node root = reply->root();
  setIsLoadingOnlineScores(false);

  // Weekly records are emptied first, so a standard-deck slot the reply does not name ends without
  // one. World records are not reset and keep their old value when unnamed.
  for (const HighscorePtr& slot : highscoreList()) slot->weeklyRecord->reset();
  for (const pugi::xml_node entry : root.child("world").children("entry")) {
    const auto key = HighscoreUtil::readSlotKey(entry);
    if (!key) continue;
    HighscorePtr slot = getHighscore(key->gameType, key->gameMode, key->coinDeck);
    HighscoreUtil::readRecord(entry, *slot->worldRecord);
    slot->syncRecord = nullptr;  // the service has the pending score
  }
  for (const pugi::xml_node entry : root.child("weekly").children("entry")) {
    const auto key = HighscoreUtil::readSlotKey(entry);
    if (!key) continue;
    HighscoreUtil::readRecord(entry,
                              *getHighscore(key->gameType, key->gameMode, key->coinDeck)->weeklyRecord);
  }
  // Runs after both loops so that the stored table holds the new world and weekly records before
  // observers are told.
  saveLocalScore();
  sendNotification(Notifications::ONLINE_SCORES_LOADING_SUCCESS);

  for (const pugi::xml_node entry : root.child("newworldrecords").children("entry")) {
    if (const auto key = HighscoreUtil::readSlotKey(entry))
      sendNotification(EffectNotifications::NEW_WORLD_RECORD_EFFECT,
                       getHighscore(key->gameType, key->gameMode, key->coinDeck));
  }
  for (const pugi::xml_node entry : root.child("newweeklyrecords").children("entry")) {
    if (const auto key = HighscoreUtil::readSlotKey(entry))
      sendNotification(EffectNotifications::NEW_WEEKLY_RECORD_EFFECT,
                       getHighscore(key->gameType, key->gameMode, key->coinDeck));
  }
  // each slot's weekly record is paid once, however often a reply names it; an
  // entry that names no known slot is no record
  std::set<std::tuple<int, int, int>> unredeemed;
  // The set removes repeats: entries for (2,0,0), (2,0,0) and (3,1,0) leave two keys, so the
  // notification below carries 2.
  for (const pugi::xml_node entry : root.child("unredeemed").children("entry")) {
    if (const auto key = HighscoreUtil::readSlotKey(entry))
      unredeemed.emplace(key->gameType, key->gameMode, key->coinDeck);
  }
  if (!unredeemed.empty())
    sendNotification(Notifications::REDEEM_WEEKLY_RECORD, static_cast<int>(unredeemed.size()));
}

// Also called by result() for an unusable reply. The loading state ends before the failure is
// announced, so observers of the failure already see loading as finished; the visible effect is
// sent only if the caller asked for errors.
void HighscoreProxy::fault(const platform::mvc::Body& info) {
  log("fault - {0}", {info});
  setIsLoadingOnlineScores(false);
  sendNotification(Notifications::ONLINE_SCORES_LOADING_FAILURE);
  if (_showError) sendNotification(EffectNotifications::HIGHSCORE_LOAD_NOT_AVAILABLE_EFFECT);
}

}  // namespace tessilon
