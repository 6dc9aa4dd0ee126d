#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/WallClock.h"
#include "webservice/IRandomSource.h"
#include "webservice/IdentityToken.h"
#include "webservice/LoginThrottle.h"
#include "webservice/PasswordHasher.h"
#include "webservice/WebServiceStore.h"

namespace tessilon::tools::webservice {

/// The endpoints under "/services/" that the game posts to.
enum class Endpoint {
  LOGIN,
  RESET_PASSWORD,
  SYNC,
  REGISTER_DEVICE,
  SEND_MESSAGE,
  THREADS,
  THREAD,
  GET_HIGHSCORE,
  SUBMIT_HIGHSCORE,
};

/// What goes back to the client, before enciphering.
struct ServiceReply {
  int status = 200;      // HTTP status
  std::string body;      // JSON or XML text
  bool encipher = true;  // false: a plain-text error the client must not read as a reply
};

/// Another party of a conversation: its account and the backend player that
/// messages to it are pushed to ("" when none is known).
struct Party {
  std::string account;
  std::string player;
};

/// Bounds of what messages may store and what one reply may carry.
struct MessageLimits {
  std::size_t maxChatCharacters = 20000;       // the longest chat the game shows
  std::size_t maxPayloadTextCharacters = 256;  // each text of another kind's payload
  std::int64_t accountQuotaBytes = 4 << 20;    // messages and pushes one account may have stored
  std::size_t replyBudgetBytes = 1 << 20;      // JSON text of one thread or thread-list reply
  std::size_t messagesPerPage = 200;
  std::size_t threadsPerList = 500;
  std::size_t pushesPerRetrieval = 20;
  std::int64_t passwordResetSpacingMs = 60LL * 1000;  // between two reset mails to one address
  std::int64_t passwordResetLifetimeMs = 24LL * 60 * 60 * 1000;
};

/// The maker's web services on deciphered request texts: accounts, password
/// resets, progress sync, high scores, devices, messages and threads.
///
/// JSON services answer {"responseCode": n, ...} (codes in ResponseCode). The
/// two high-score services answer XML; their requests carry no code to fail
/// with, so a bad one is answered with HTTP 400 and a plain-text error that the
/// client cannot decipher: it then counts the call as failed instead of
/// applying an empty reply.
///
/// High-score weeks are ISO weeks, Monday 00:00 UTC to the next Monday, by the
/// server's time of receipt. A week's record is won by the best score of the
/// closed week (ties go to the earlier score); it is listed as unredeemed in the
/// holder's next load and marked redeemed by that listing, so it is paid once.
///
/// A backend player id is bound to an account only with the proof that the
/// caller owns it: an IdentityToken signed by the game backend with the secret
/// given to setIdentitySecret. Device registrations and messages that name a
/// player without a valid token for it are refused (code 7); with one, the
/// player is bound to the proving account, even away from an account that
/// named it before. Every sender field of a pushed message (the sender, its
/// player and name, and the payload's members that name the sender) is filled
/// from the proven identity, whatever the payload said.
///
/// Messages are bounded: a chat to MessageLimits::maxChatCharacters, other
/// kinds to their own flat members; each account stores at most its quota of
/// messages and pushes (code 8 beyond). No reply grows past the reply budget:
/// a conversation comes in pages, newest first ("before" in the request,
/// "more" in the reply naming the next page), a thread list holds the latest
/// conversations that fit, and pushes are handed out (and counted delivered)
/// only as far as they fit in the reply that carries them.
///
/// A password reset writes the mail it would send, with a new password, into
/// the outbox folder (setOutbox; 0700, each mail 0600). The old password keeps
/// working; the new one becomes the password at its first login, within a day.
///
/// An account id is the only credential a request carries, so no reply names
/// another party's account: threads, messages and pushes name it by an opaque
/// handle (random, made once per account and kept), and every member through
/// which the client names a party again (a thread's sender, a message's
/// receiver) takes that handle or a backend player id. A device stays with the
/// account that first registered it (a backend player, see above, with the
/// account that proved it owns it). A high-score list
/// shows a score's uuid only to the device that sent it, and a weekly record is
/// paid only to the uuid its score was sent from.
///
/// Failed logins are slowed down by LoginThrottle (growing delays per address
/// and account, a device that logged in before passes); a login that must
/// still wait is answered with code 3, which the client reports as a failed
/// login, without checking the password.
///
/// Thread-safe: calls are serialised on one lock, except the slow password
/// hashing of a login, which runs outside it so that it holds no other request
/// back. The random source must be thread-safe.
class WebService {
 public:
  /// The clock dates messages and scores and decides the high-score week.
  WebService(WebServiceStore& store, IRandomSource& random, const platform::runtime::WallClock& clock,
             int passwordIterations = PasswordHasher::DEFAULT_ITERATIONS,
             const LoginLimits& loginLimits = LoginLimits(),
             const MessageLimits& messageLimits = MessageLimits());

  // setting up, before serving
  /// The secret shared with the game backend; empty: no player can be proven.
  void setIdentitySecret(std::string secret) { _identitySecret = std::move(secret); }
  /// The folder password-reset mails are written to; empty: resets fail.
  void setOutbox(std::filesystem::path folder) { _outbox = std::move(folder); }

  // endpoints
  /// The endpoint of a request path such as "/services/login.php".
  [[nodiscard]] static std::optional<Endpoint> endpointForPath(std::string_view path);
  [[nodiscard]] static const std::vector<std::pair<std::string, Endpoint>>& endpoints();
  [[nodiscard]] static bool isXmlEndpoint(Endpoint endpoint);

  // answering
  /// Answers one deciphered request text from the client at `peerAddress`.
  /// Never throws.
  [[nodiscard]] ServiceReply handle(Endpoint endpoint, const std::string& request,
                                    const std::string& peerAddress);
  /// Whether the account exists (the push channel's hello).
  [[nodiscard]] bool hasAccount(const std::string& accountId);
  /// The answer to a body that could not be deciphered.
  [[nodiscard]] static ServiceReply undecipherable(Endpoint endpoint);

 private:
  ServiceReply dispatch(Endpoint endpoint, const std::string& request, const std::string& peerAddress);
  ServiceReply login(const nlohmann::json& request, const std::string& peerAddress);
  ServiceReply resetPassword(const nlohmann::json& request);
  /// Writes the reset mail to the outbox; throws when it cannot.
  void writeResetMail(const std::string& email, const std::string& password);
  std::string newPassword();
  /// The identity the request's "playerToken" proves for `player`.
  [[nodiscard]] std::optional<PlayerIdentity> provenPlayer(const nlohmann::json& request,
                                                           const std::string& player) const;
  ServiceReply sync(const nlohmann::json& request);
  ServiceReply registerDevice(const nlohmann::json& request);
  ServiceReply sendMessage(const nlohmann::json& request);
  ServiceReply threads(const nlohmann::json& request);
  ServiceReply thread(const nlohmann::json& request);
  ServiceReply loadHighscores(const std::string& request);
  ServiceReply submitHighscore(const std::string& request);
  std::string randomId(const char* prefix, std::size_t bytes);
  std::string newAccountId();
  /// The account's handle, made on first use.
  std::string handleOf(const std::string& accountId);
  /// The party a client names by handle or backend player id.
  [[nodiscard]] std::optional<Party> resolveParty(const std::string& party) const;

  WebServiceStore& _store;                     // not owned
  IRandomSource& _random;                      // not owned
  const platform::runtime::WallClock& _clock;  // not owned
  PasswordHasher _hasher;
  LoginThrottle _throttle;  // under _mutex
  MessageLimits _limits;
  std::string _identitySecret;
  std::filesystem::path _outbox;
  std::mutex _mutex;  // one request at a time touches the store
};

}  // namespace tessilon::tools::webservice
