#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/ServiceSlot.h"
#include "tessilon/model/BaseProxy.h"
#include "tessilon/model/messages/MessageVO.h"
#include "tessilon/model/messages/ThreadVO.h"
#include "tessilon/model/vo/AccountVO.h"
#include "tessilon/model/vo/GameMetaVO.h"
#include "tessilon/model/vo/UserProgressVO.h"
#include "tessilon/model/vo/missions/IMission.h"

namespace tessilon::platform::runtime {
class LocalStore;
}
namespace tessilon::platform::amf3 {
class Object;
}

namespace tessilon {

/// The player profile of this device: tutorial state, account, device id, last
/// created match, message bookkeeping, progress (level, multiplier, currency, Pro,
/// unlocks, upgrades, slots, statistics) and the missions.
///
/// Progress lives in two records: `localProgress` (changes since the last sync) and
/// `remoteProgress` (totals of the last sync); every read merges them. Currency and
/// counters add, level, multiplier, upgrades, slots and highestDrop take the larger
/// value, Pro and unlocks are true when either record has them. Writes go to the
/// local record. Until createLocalAndRemoteProgress() a missing record reads as a
/// cleared one.
///
/// The whole profile is one anonymous AMF3 object, read from the store
/// "tessilon_statistics" at construction and written whole by saveLocalStatistics();
/// keys this program does not know are kept. A store that cannot be deciphered or
/// decoded starts a fresh profile, and is kept aside (renamed with a suffix) before
/// the first fresh record replaces it.
///
/// Statistics grow (addPropertyValue) only while an active mission watches them;
/// "missionsCompleted" always grows. A growth tests the active missions watching
/// it and sends "MISSION_COMPLETED" for each fulfilled one.
class UserProxy : public BaseProxy {
 public:
  static constexpr const char* NAME = "UserProxy";
  static constexpr const char* STORE_KEY = "statistics";
  static constexpr const char* DEFAULT_VERSION = "1.5.5";
  /// An unreadable store is kept aside under its name + this + the wall-clock time.
  static constexpr const char* UNREADABLE_SUFFIX = ".unreadable-";
  static constexpr std::int32_t COMPLETED_MISSIONS_MISSION_ID = 16;

  /// Registers the record aliases and reads the store.
  UserProxy();
  ~UserProxy() override;

  /// The store that new proxies read (tests install a MemoryStore before the facade
  /// is made); none: the user's data folder.
  static void setDefaultStore(std::shared_ptr<platform::runtime::LocalStore> store);
  /// The default store of one game lifetime (none), until the scope goes.
  [[nodiscard]] static platform::runtime::ServiceScope holdDefaultStore();
  /// The class aliases of the user record's records; idempotent.
  static void registerClassAliases();

  // store
  /// Uses another store from now on and reads the profile from it again.
  void setLocalStore(std::shared_ptr<platform::runtime::LocalStore> store);
  /// Reads the profile from the store, replacing what is in memory; the missions
  /// keep their state until createMissions() builds them again.
  void load();
  /// Writes the whole profile, enciphered; false when it could not be encoded,
  /// enciphered or written (nothing is written in the clear).
  bool saveLocalStatistics();
  /// Whether the profile read at the last load was unreadable and is still to be
  /// kept aside at the next save.
  [[nodiscard]] bool hasUnreadableStore() const { return _unreadableStore; }
  /// The statistics object itself (tests and the sync).
  [[nodiscard]] const std::shared_ptr<platform::amf3::Object>& statistics() const { return _statistics; }

  // profile
  /// The stored account; a cleared one is made and stored when there is none.
  [[nodiscard]] AccountPtr account();
  [[nodiscard]] std::int32_t tutorialStatus() const;
  void setTutorialStatus(std::int32_t value);
  [[nodiscard]] std::int32_t tutorialStep() const { return _tutorialStep; }
  void setTutorialStep(std::int32_t value) { _tutorialStep = value; }
  /// A tutorial step runs: the stored status is not ALL_FINISHED (also when absent), the
  /// step counter has started and a tutorial mediator is registered. A match played with
  /// no step running, whatever the stored status, ends as every match does.
  [[nodiscard]] bool tutorialActive() const;
  [[nodiscard]] bool hasSeenMissionHowTo() const;
  void setHasSeenMissionHowTo(bool value);
  [[nodiscard]] bool warnInactiveMissions() const;
  void setWarnInactiveMissions(bool value);
  /// Unix milliseconds; the wall clock's now when none is stored.
  [[nodiscard]] double lastMessageTimestamp() const;
  void setLastMessageTimestamp(double value);
  /// "1.5.5" when none is stored.
  [[nodiscard]] std::string lastUpdatedVersion() const;
  void setLastUpdatedVersion(const std::string& value);
  /// None when none is stored.
  [[nodiscard]] GameMetaPtr lastCreatedGame() const;
  void setLastCreatedGame(GameMetaPtr value);
  [[nodiscard]] bool isPushEnabled() const;
  void setIsPushEnabled(bool value);
  /// The device identifier; made (UIDUtil) and stored on the first read.
  [[nodiscard]] std::string uuid();

  // progress (merged reads, local writes)
  [[nodiscard]] const UserProgressPtr& localProgress() const { return _local; }
  [[nodiscard]] const UserProgressPtr& remoteProgress() const { return _remote; }
  /// The migration of the old flat format; called once by the start-up command.
  void createLocalAndRemoteProgress();
  /// Pro edition, or either record; false while a record is missing.
  [[nodiscard]] bool isPro() const;
  void setIsPro(bool value);
  [[nodiscard]] double tessilons() const;
  [[nodiscard]] std::int32_t level() const;
  /// "LEVEL_CHANGED" with the value when it differs from the local level.
  void setLevel(std::int32_t value);
  [[nodiscard]] double pointsMultiplier() const;
  void setPointsMultiplier(double value);
  [[nodiscard]] std::int32_t finishRoundBonus() const;
  void setFinishRoundBonus(std::int32_t value);
  [[nodiscard]] std::int32_t timeAttackTime() const;  ///< seconds
  void setTimeAttackTime(std::int32_t value);
  [[nodiscard]] std::int32_t changesPerRound() const;
  void setChangesPerRound(std::int32_t value);
  [[nodiscard]] std::int32_t missionSlots() const;
  void setMissionSlots(std::int32_t value);
  /// The merged value of any synced key (flags 0 or 1); 0 for an unknown key.
  [[nodiscard]] double propertyValue(const std::string& property) const;
  // statistics, merged
  [[nodiscard]] std::int32_t pointsCollected() const;
  [[nodiscard]] std::int32_t gamesWon() const;
  [[nodiscard]] std::int32_t gamesWonEasy() const;
  [[nodiscard]] std::int32_t gamesWonMedium() const;
  [[nodiscard]] std::int32_t gamesWonHard() const;
  [[nodiscard]] std::int32_t gamesWonVelmoth() const;
  [[nodiscard]] std::int32_t gamesWonClassic() const;
  [[nodiscard]] std::int32_t gamesWonMinimal() const;
  [[nodiscard]] std::int32_t gamesWonExtended() const;
  [[nodiscard]] std::int32_t finishedRounds() const;
  [[nodiscard]] std::int32_t specialFieldsUsed() const;
  [[nodiscard]] std::int32_t combo2x() const;
  [[nodiscard]] std::int32_t combo3x() const;
  [[nodiscard]] std::int32_t combo4x() const;
  [[nodiscard]] std::int32_t multipliersUsed() const;
  [[nodiscard]] std::int32_t missionsCompleted() const;
  [[nodiscard]] std::int32_t timeAttackEnded() const;
  [[nodiscard]] std::int32_t droppedNumbers() const;
  [[nodiscard]] std::int32_t highestDrop() const;  ///< the larger of the two
  /// Online matches plus open challenges allowed at once: 3 for Pro, else 2.
  [[nodiscard]] std::int32_t allowedActiveGamesAndChallenges() const { return isPro() ? 3 : 2; }
  /// Unlocks game type 2, 3, 4 or 9 in the local record (whatever `value` holds);
  /// other types change nothing.
  void setActivatedGameType(std::int32_t type, bool value = true);
  /// True for Pro and for types other than 2, 3, 4, 9; else either record's flag.
  [[nodiscard]] bool hasActivatedGameType(std::int32_t type) const;

  // currency
  /// Adds, cut so the balance never passes MAX_TESSILONS (999999) and never drops;
  /// a cut logs "max_tessilons_reached" and shows "error.maxtessilons".
  /// "TESSILONS_CHANGED" with the balance unless nothing was added.
  void addTessilons(double value);
  /// Subtracts without a lower bound (callers test the balance first);
  /// "TESSILONS_CHANGED" unless value is 0.
  void removeTessilons(double value);

  // statistics
  /// Adds to the local field of `property` while an active mission watches it (or
  /// for "missionsCompleted"); a positive value then tests the watching missions.
  /// False, with nothing changed, when nothing watches it.
  bool addPropertyValue(const std::string& property, std::int32_t value);

  // messages
  /// The stored messages; a new empty list when the stored value is missing or is
  /// not a list of MessageVO.
  [[nodiscard]] std::vector<MessagePtr>& messages();
  /// Removes a listed message, sends "MESSAGES_CHANGED" and recounts; else nothing.
  void removeMessage(const MessagePtr& message);
  /// Counts the unread messages and sends "MESSAGES_UNREAD_CHANGED".
  void updateNumberOfMessages();

  // missions
  /// Builds the 18 missions, takes over the stored levels and active missions; called
  /// once by the start-up command after createLocalAndRemoteProgress().
  void createMissions();
  /// In display order.
  [[nodiscard]] const std::vector<MissionPtr>& missions() const { return _missions; }
  [[nodiscard]] MissionPtr getMission(std::int32_t id) const;
  /// Active missions that occupy a slot.
  [[nodiscard]] std::int32_t numActiveMissions() const { return _numActiveMissions; }
  [[nodiscard]] bool hasAvailableMissionSlots() const { return _numActiveMissions < missionSlots(); }
  /// Whether the mission is tested when its statistic grows.
  [[nodiscard]] bool isMissionWatched(std::int32_t id) const { return _activeMissions.count(id) > 0; }
  /// How many watched missions watch a key.
  [[nodiscard]] std::int32_t watchCount(const std::string& property) const;
  /// The stored ids of the active missions that occupy slots, in stored order.
  [[nodiscard]] const std::vector<std::int32_t>& activeLocalMissions();
  /// Books the `active` flag the caller has just set; the only way to change what runs.
  void setMissionActivity(const MissionPtr& mission);
  /// A mission whose last level was paid: a pausable one is paused and frees its
  /// slot; the completed-missions mission just stops being tested.
  void retireMission(const MissionPtr& mission);
  /// Records a reached level in the local record.
  void addMissionLevel(std::int32_t missionID, std::int32_t missionLevel);
  /// Raises levels to the stored and synced ones, with `checkMissions` completes
  /// every fulfilled mission, and restores the stored active missions.
  void refreshMissions(bool checkMissions);
  /// Every mission back to level 1 and inactive (logout).
  void clearMissions();

  // memory only, set by their users
  std::int32_t numberOfUnreadMessages = 0;
  std::vector<ThreadPtr> threads;   ///< replaced whole by each retrieval
  bool retrievingMessages = false;  ///< a thread retrieval is out
  bool syncInProgress = false;      ///< a progress sync is out

 private:
  [[nodiscard]] platform::runtime::LocalStore& store();
  /// The progress record stored under a key, when it is one.
  [[nodiscard]] UserProgressPtr storedProgress(const char* key) const;
  [[nodiscard]] const UserProgressVO& localOrCleared() const;
  [[nodiscard]] const UserProgressVO& remoteOrCleared() const;
  [[nodiscard]] UserProgressVO& writableLocal();
  [[nodiscard]] std::int32_t sumOf(const std::string& property) const;
  [[nodiscard]] double maxOf(const std::string& property) const;
  void watch(const std::string& property, std::int32_t delta);
  /// Writes the memory-side lists into the statistics object before a save.
  void storeLists();

  std::shared_ptr<platform::runtime::LocalStore> _store;  ///< none: the default store
  std::shared_ptr<platform::amf3::Object> _statistics;    ///< the whole profile
  bool _unreadableStore = false;                          ///< keep the stored bytes aside before writing
  UserProgressPtr _local;                                 ///< also held by _statistics["local"]
  UserProgressPtr _remote;                                ///< also held by _statistics["remote"]
  std::optional<std::vector<MessagePtr>> _messages;       ///< read on first use
  std::optional<std::vector<std::int32_t>> _activeLocalMissions;  ///< read on first use
  std::int32_t _tutorialStep = 0;

  std::vector<MissionPtr> _missions;                      ///< display order
  std::map<std::int32_t, MissionPtr> _missionDictionary;  ///< id -> mission
  std::map<std::int32_t, MissionPtr> _activeMissions;     ///< tested on growth
  std::map<std::string, std::int32_t> _activeProperties;  ///< key -> watch count
  std::int32_t _numActiveMissions = 0;
};

}  // namespace tessilon
