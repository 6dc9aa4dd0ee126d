#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/ServiceSlot.h"
#include "tessilon/interfaces/IHighscoreProvider.h"
#include "tessilon/interfaces/IResponder.h"
#include "tessilon/model/BaseProxy.h"
#include "tessilon/model/vo/HighscoreVO.h"

namespace tessilon::platform::runtime {
class LocalStore;
}

namespace tessilon {

/// The high-score table: one slot per game type, rule mode and deck with the
/// device's, this week's and the all-time best score and a score waiting for
/// upload. Kept in the store "tessilon_highscore" with the name last used for
/// saving; refreshed from the high-score service by loadOnlineScore().
///
/// The store holds one AMF3 object with two members: "highscore", the table
/// (nested arrays by type, mode and deck) as enciphered AMF3 bytes, and
/// "lastUsedName", plain text. A table that cannot be read gives the first-run
/// table; the unreadable bytes are kept aside before the next save replaces them.
///
/// Slots named by a reply are taken only for known game types, rule modes and
/// decks; other entries are skipped.
class HighscoreProxy : public BaseProxy, public IResponder, public IHighscoreProvider {
 public:
  static constexpr const char* NAME = "HighscoreProxy";
  static constexpr const char* KEY_HIGHSCORE = "highscore";
  static constexpr const char* KEY_LAST_USED_NAME = "lastUsedName";
  static constexpr const char* UNREADABLE_SUFFIX = ".unreadable-";

  /// Registers the record aliases and reads the store.
  HighscoreProxy();
  ~HighscoreProxy() override;

  /// The store that new proxies read (tests install a MemoryStore); none: the user's data folder.
  static void setDefaultStore(std::shared_ptr<platform::runtime::LocalStore> store);
  /// The default store of one game lifetime (none), until the scope goes.
  [[nodiscard]] static platform::runtime::ServiceScope holdDefaultStore();
  static void registerClassAliases();

  // store
  /// Uses another store from now on and reads the table from it again.
  void setLocalStore(std::shared_ptr<platform::runtime::LocalStore> store);
  /// Writes the table and the last used name; false when nothing could be written
  /// (the table is never written in the clear).
  bool saveLocalScore();

  // look-ups
  HighscorePtr getHighscore(std::int32_t gameType, std::int32_t gameMode, std::int32_t coinDeck) override;
  bool isMyHighscore(const HighscoreVO& slot, const HighscoreEntryVO& entry) override;
  /// A new list of the standard-deck slots, in table order (type, mode ascending).
  [[nodiscard]] std::vector<HighscorePtr> highscoreList() const;
  /// Whether the table holds the slot (without making it).
  [[nodiscard]] bool hasHighscore(std::int32_t gameType, std::int32_t gameMode, std::int32_t coinDeck) const;
  [[nodiscard]] std::size_t numHighscores() const;

  [[nodiscard]] const std::optional<std::string>& lastUsedName() const { return _lastUsedName; }
  /// Kept for the next saveLocalScore().
  void setLastUsedName(std::optional<std::string> name) { _lastUsedName = std::move(name); }

  [[nodiscard]] bool isLoadingOnlineScores() const { return _isLoadingOnlineScores; }
  /// "ONLINE_SCORES_LOADING_CHANGED" on every call.
  void setIsLoadingOnlineScores(bool value);

  // the service
  /// Loads the world and weekly records with the pending standard-deck scores. A
  /// failure shows "HIGHSCORE_LOAD_NOT_AVAILABLE_EFFECT" when the latest call asked so.
  void loadOnlineScore(bool showError = true);
  /// The load reply (an XmlReplyVO body); anything else counts as a failure.
  void result(const platform::mvc::Body& data) override;
  void fault(const platform::mvc::Body& info) override;

 private:
  using Table = std::map<std::int32_t, std::map<std::int32_t, std::map<std::int32_t, HighscorePtr>>>;

  [[nodiscard]] platform::runtime::LocalStore& store();
  void load();
  void createFirstRunTable();
  /// Moves an unreadable store out of the way; false when it is still in the way.
  bool keepUnreadableAside();

  std::shared_ptr<platform::runtime::LocalStore> _store;  ///< none: the default store
  Table _table;
  std::optional<std::string> _lastUsedName;
  bool _isLoadingOnlineScores = false;
  bool _showError = true;                                     ///< of the latest load
  bool _unreadableStore = false;                              ///< keep the stored bytes aside before writing
  std::shared_ptr<int> _lifetime = std::make_shared<int>(0);  ///< replies check it is still there
};

}  // namespace tessilon
