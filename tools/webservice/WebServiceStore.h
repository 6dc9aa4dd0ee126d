#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "webservice/PasswordHasher.h"
#include "webservice/ProgressTotals.h"
#include "webservice/SqliteDatabase.h"

namespace tessilon::tools::webservice {

/// An e-mail account with its salted password hash.
struct AccountRow {
  std::string id;
  std::string email;
  PasswordHash password;
};

/// The three numbers that name a high-score slot.
struct SlotKey {
  int type = 0;
  int mode = 0;
  int deck = 0;
};

/// One received score.
struct ScoreRow {
  SlotKey slot;
  std::string uuid;        // the holder the score names
  std::string senderUuid;  // the "info" uuid of the request that brought it
  std::string name;
  std::string os;
  std::string version;
  std::int64_t dateMs = 0;  // the device's time of the score
  int points = 0;
  int level = 0;
};

/// A device registered for push messages.
struct DeviceRow {
  std::string device;
  std::string accountId;
  std::string player;
  std::string os;
  std::string version;
  std::string locale;
  std::optional<std::string> token;
  int isPro = 0;
};

/// One stored chat message.
struct MessageRow {
  std::string senderAccount;
  std::string senderPlayer;
  std::string senderName;
  std::string receiverAccount;
  int type = 0;
  std::string text;
  std::optional<std::string> data;  // JSON text of the kind's data
  std::int64_t timestampMs = 0;
  bool read = false;
  std::int64_t id = 0;  // the store's id: later messages have larger ones
};

/// A push kept for its receiver, with the store's id.
struct PushRow {
  std::int64_t id = 0;
  std::string payload;  // JSON text
};

/// A new password waiting to be used.
struct PendingReset {
  PasswordHash password;
  std::int64_t requestedMs = 0;
  std::int64_t expiresMs = 0;
};

/// A backend player and the name it last sent under.
struct PlayerRow {
  std::string player;
  std::string name;
};

/// One conversation of an account with another party.
struct ThreadRow {
  std::string other;        // the other party's account id
  std::string otherPlayer;  // its backend player id, "" when unknown
  std::string otherName;
  int messages = 0;
  int unread = 0;  // messages to the account not yet read
};

/// The stand-in server's data in one SQLite file. Every value reaches SQL as a
/// bound parameter. Not thread-safe: the service serialises calls.
///
/// The file is made readable by its owner only (0600, whatever the umask; a
/// file made before is narrowed to that) since it holds account ids, which are
/// credentials. It runs in WAL mode with synchronous=NORMAL: a commit waits for
/// no disk flush, so a power cut can lose the last commits, but never damages
/// the file, which SQLite recovers whole on the next open.
class WebServiceStore {
 public:
  /// Opens or creates the file and its tables; throws SqliteError.
  explicit WebServiceStore(const std::filesystem::path& file);

  // transactions
  /// Runs `work` in one write transaction: all of it is kept, or none when it throws.
  template <class Work>
  auto transaction(Work&& work) {
    _db.exec("BEGIN IMMEDIATE");
    try {
      if constexpr (std::is_void_v<decltype(work())>) {
        work();
        _db.exec("COMMIT");
      } else {
        auto result = work();
        _db.exec("COMMIT");
        return result;
      }
    } catch (...) {
      _db.exec("ROLLBACK");
      throw;
    }
  }

  // accounts
  [[nodiscard]] std::optional<AccountRow> accountByEmail(const std::string& email) const;
  [[nodiscard]] bool accountExists(const std::string& accountId) const;
  void insertAccount(const AccountRow& account, std::int64_t nowMs);
  void recordPasswordReset(const std::string& email, const std::string& accountId, std::int64_t nowMs);
  [[nodiscard]] int passwordResetCount(const std::string& email) const;
  /// When a reset was last asked for the address, if ever.
  [[nodiscard]] std::optional<std::int64_t> lastPasswordResetMs(const std::string& email) const;
  /// Keeps the new password of a reset until it is used; replaces an earlier one.
  void setPendingReset(const std::string& accountId, const PendingReset& reset);
  [[nodiscard]] std::optional<PendingReset> pendingReset(const std::string& accountId) const;
  /// Makes `password` the account's password and drops its pending reset.
  void changePassword(const std::string& accountId, const PasswordHash& password);

  // progress
  [[nodiscard]] ProgressTotals progress(const std::string& accountId) const;
  [[nodiscard]] bool hasProgress(const std::string& accountId) const;
  /// Writes the totals; with `before` (the totals as read), only what changed.
  void saveProgress(const std::string& accountId, const ProgressTotals& totals,
                    const ProgressTotals* before = nullptr);

  // high scores
  /// Stores a score; false when the same score (same player, slot, points and
  /// time) was stored before, as when a device sends a pending score again.
  bool insertScore(const ScoreRow& score, std::int64_t receivedMs, std::int64_t weekStartMs);
  /// Best score of a slot, of all time or of the week starting at `weekStartMs`.
  [[nodiscard]] std::optional<ScoreRow> bestScore(const SlotKey& slot,
                                                  std::optional<std::int64_t> weekStartMs) const;
  /// Best score of every slot that has one, ordered by type, mode, deck.
  [[nodiscard]] std::vector<ScoreRow> bestScores(std::optional<std::int64_t> weekStartMs) const;
  /// Weekly records of closed weeks (before `currentWeekStartMs`) whose score
  /// came in a request from `uuid` and that are not yet redeemed; they are
  /// marked redeemed, so each is listed once.
  std::vector<SlotKey> takeUnredeemedWeeklyRecords(const std::string& uuid, std::int64_t currentWeekStartMs,
                                                   std::int64_t nowMs);

  // devices and players
  /// Adds the device or updates its row; false (nothing changed) when it is
  /// registered to another account.
  bool registerDevice(const DeviceRow& device, std::int64_t nowMs);
  void deregisterDevice(const std::string& device);
  [[nodiscard]] std::optional<DeviceRow> device(const std::string& device) const;
  /// Binds a backend player, with its name, to the account that proved it owns it.
  void bindPlayer(const std::string& player, const std::string& accountId, const std::string& name,
                  std::int64_t nowMs);
  [[nodiscard]] std::optional<std::string> accountOfPlayer(const std::string& player) const;
  /// The account's player that was seen last.
  [[nodiscard]] std::optional<PlayerRow> latestPlayer(const std::string& accountId) const;

  // party handles: what other accounts see of an account
  [[nodiscard]] std::optional<std::string> partyHandle(const std::string& accountId) const;
  [[nodiscard]] std::optional<std::string> accountOfHandle(const std::string& handle) const;
  void insertPartyHandle(const std::string& accountId, const std::string& handle);

  // storage quota
  /// Bytes of messages and pushes the account has had stored.
  [[nodiscard]] std::int64_t storageUsed(const std::string& accountId) const;
  void addStorageUse(const std::string& accountId, std::int64_t bytes);

  // messages
  /// Told the receiving account after each message or push stored for it; called
  /// under the caller's lock, so it must not block.
  void setMessageListener(std::function<void(const std::string& receiverAccount)> listener) {
    _onMessage = std::move(listener);
  }
  void insertMessage(const MessageRow& message);
  void insertPush(const std::string& receiverAccount, const std::string& receiverPlayer,
                  const std::string& payload, std::int64_t nowMs);
  [[nodiscard]] int pushCount(const std::string& receiverAccount) const;
  /// The kept pushes to an account, oldest first.
  [[nodiscard]] std::vector<std::string> pushPayloads(const std::string& receiverAccount) const;
  /// At most `limit` kept pushes to an account that were not yet handed out, oldest first.
  [[nodiscard]] std::vector<PushRow> undeliveredPushes(const std::string& receiverAccount,
                                                       std::size_t limit) const;
  /// Marks pushes handed out, so that no later retrieval hands them out again.
  void markPushesDelivered(const std::vector<std::int64_t>& pushIds);
  /// The account's conversations, the latest first, at most `limit`.
  [[nodiscard]] std::vector<ThreadRow> threads(const std::string& accountId, std::size_t limit) const;
  /// At most `limit` messages between the two accounts, the newest first, with
  /// their read marks as they are; only messages older than `beforeId` when given.
  [[nodiscard]] std::vector<MessageRow> loadThreadPage(const std::string& sender, const std::string& receiver,
                                                       std::optional<std::int64_t> beforeId,
                                                       std::size_t limit) const;
  /// Marks the messages from `sender` to `receiver` read.
  void markThreadRead(const std::string& sender, const std::string& receiver);

 private:
  SqliteDatabase _db;
  std::function<void(const std::string&)> _onMessage;
};

}  // namespace tessilon::tools::webservice
