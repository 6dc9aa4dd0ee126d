/*
 * Carries out backend calls as HTTP requests to a server that speaks the Parse REST protocol. Each
 * method checks its input, builds a path and JSON body, and hands them to send(), which adds the
 * headers and session token and turns the reply into one success or error call. Requests refused
 * locally answer through later(), so the caller's handler does not run inside its own call. Login,
 * sign-up and logout share a session counter that makes replies of an outdated session attempt
 * fall away. Callbacks hold a raw pointer to the backend, so the destructor cancels whatever is
 * still open.
 */
#include "platform/backend/RestBackend.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>
#include <optional>
#include <utility>

#include "platform/backend/BodyJson.h"
#include "platform/backend/Constraint.h"
#include "platform/crypto/Sha256.h"

namespace tessilon::platform::backend {

namespace {

// Codes the server puts in the "code" member of an error body. errorFrom() maps four of them to a
// status; PARSE_ACCOUNT_EXISTS is handled in signUp().
constexpr int PARSE_OBJECT_NOT_FOUND = 101;
constexpr int PARSE_INVALID_SESSION = 209;
constexpr int PARSE_ACCOUNT_EXISTS = 202;
constexpr int PARSE_DUPLICATE_VALUE = 137;
constexpr int PARSE_OPERATION_FORBIDDEN = 119;

/// Fields the server keeps for itself; a kind's writeFields never sends them.
constexpr const char* RESERVED[] = {"objectId",     "createdAt",     "updatedAt", "ACL",
                                    "sessionToken", "username",      "password",  "email",
                                    "authData",     "emailVerified", "ownerId",   "publicAccess"};

// A missing member and one that is not text both give an empty string, so callers treat empty as
// "not there". The object must be a JSON object or find() has nothing to search.
std::string text(const nlohmann::json& object, const char* key) {
  auto found = object.find(key);
  return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

/// A time in milliseconds as the server sends it: an integer, or a finite number
/// a 64-bit integer holds (fractions dropped); nullopt for anything else.
std::optional<std::int64_t> wholeMilliseconds(const nlohmann::json& value) {
  // Unsigned goes first because the JSON library counts unsigned numbers as integers too. Without
  // this branch 9223372036854775808, one above the largest signed value, would turn negative.
  if (value.is_number_unsigned()) {
    const auto number = value.get<std::uint64_t>();
    if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
    return static_cast<std::int64_t>(number);
  }
  if (value.is_number_integer()) return value.get<std::int64_t>();
  if (!value.is_number_float()) return std::nullopt;
  // 1700000000000.9 becomes 1700000000000. The range is tested after truncation and before the
  // cast, since casting a double that does not fit is undefined behaviour.
  const double number = std::trunc(value.get<double>());
  // [-2^63, 2^63): the doubles that convert without overflow; NaN fails both
  if (!(number >= -9223372036854775808.0 && number < 9223372036854775808.0)) return std::nullopt;
  return static_cast<std::int64_t>(number);
}

// Works in layers: a transport failure has no HTTP status and ends early; otherwise the HTTP
// status and a general message are set first, then replaced by what the body says if it reads. A
// body that is too long or is not a JSON object leaves the general error standing.
BackendError errorFrom(const net::HttpResult& result) {
  BackendError error;
  if (result.error.kind != net::TransportErrorKind::None) {
    error.status = BackendError::NO_ANSWER;
    error.message = std::string("no answer from the game server (") + net::toString(result.error.kind) + ")";
    return error;
  }
  error.status = static_cast<int>(result.status);
  error.message = "the game server refused the call (HTTP " + std::to_string(result.status) + ")";
  if (auto reply = BodyJson::parseBounded(result.body, std::size_t{64} * 1024); reply && reply->is_object()) {
    // For example 4294967397 is 2^32 + 101: narrowed to 32 bits it would read as 101, "object not
    // found", and login() would then sign up a new player.
    if (auto found = reply->find("code"); found != reply->end() && found->is_number_integer()) {
      // a code no int holds is none of ours; it must not wrap onto one
      if (found->is_number_unsigned() ? found->get<std::uint64_t>() <= INT_MAX
                                      : std::in_range<int>(found->get<std::int64_t>()))
        error.code = found->get<int>();
    }
    // The server's text is cut to 500 bytes so that a long one does not travel on in the error.
    if (auto message = text(*reply, "error"); !message.empty()) error.message = message.substr(0, 500);
  }
  // The code is more exact than the HTTP status, so it wins. Callers such as login() test the
  // status and rely on this mapping.
  if (error.code == PARSE_OBJECT_NOT_FOUND) error.status = BackendError::NOT_FOUND;
  if (error.code == PARSE_INVALID_SESSION) error.status = BackendError::NOT_LOGGED_IN;
  if (error.code == PARSE_DUPLICATE_VALUE) error.status = BackendError::CONFLICT;
  if (error.code == PARSE_OPERATION_FORBIDDEN) error.status = BackendError::FORBIDDEN;
  return error;
}

}  // namespace

// The base takes its copy of the installation id before config is moved from, because bases are
// initialised before members.
RestBackend::RestBackend(std::shared_ptr<net::IHttpClient> http, Post post, Config config)
    : BackendBase(config.installationId),
      _http(std::move(http)),
      _post(std::move(post)),
      _config(std::move(config)) {
  // The base has the last word on the id; writing it back makes the request headers carry the same
  // value as installationId().
  _config.installationId = installationId();
}

// Clearing the flag silences calls already posted through later(). The open requests are cancelled
// because their callbacks use this object.
RestBackend::~RestBackend() {
  *_alive = false;
  for (auto id : _pending) _http->cancel(id);
}

// Names that pass go into URL paths unencoded, so anything that could change a path, such as "/",
// "?" or ".", is refused, as are empty names and those over 64 characters. The ranges are spelled
// out so the locale has no say.
bool RestBackend::isPlainName(const std::string& name) {
  if (name.empty() || name.size() > 64) return false;
  for (char c : name) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (!plain) return false;
  }
  return true;
}

// Keeps the unreserved URL characters and writes every other byte as % and two hex digits: "{" is
// 0x7B, so it becomes "%7B". The bytes are read as unsigned; a negative char would give an index
// outside DIGITS. Three times the length is the largest possible result.
std::string RestBackend::percentEncode(const std::string& value) {
  static constexpr char DIGITS[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(value.size() * 3);
  for (unsigned char c : value) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
        c == '.' || c == '~') {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(DIGITS[c >> 4]);
      out.push_back(DIGITS[c & 0x0f]);
    }
  }
  return out;
}

std::optional<double> RestBackend::parseTime(const std::string& value) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millis = 0;
  char zone = 0;
  // All eight items must be read, the last being the zone letter, so text without milliseconds or
  // with an offset instead of "Z" is refused.
  if (std::sscanf(value.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d.%3d%c", &year, &month, &day, &hour, &minute,
                  &second, &millis, &zone) != 8 ||
      zone != 'Z')
    return std::nullopt;
  if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60 || millis < 0)
    return std::nullopt;
  // tm counts years from 1900 and months from 0. The second 60 let through above, a leap second,
  // is carried into the next minute by timegm.
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  // timegm reads the fields as UTC, where mktime would apply the machine's time zone.
  // "1970-01-02T00:00:00.250Z" gives 86400 seconds, so the result is 86400250.
  const std::time_t seconds = timegm(&tm);
  return static_cast<double>(seconds) * 1000.0 + millis;
}

// The posted call may run after the backend is gone. It holds a weak reference to the flag and
// does nothing once the flag has expired or been cleared.
void RestBackend::later(std::function<void()> call) {
  _post([alive = std::weak_ptr<bool>(_alive), call = std::move(call)] {
    if (auto flag = alive.lock(); flag && *flag) call();
  });
}

// The body is written out before send() returns, so callers may pass a pointer to a local. A null
// body sends neither body nor content type, and either handler may be empty.
void RestBackend::send(const std::string& method, const std::string& path, const Json* body,
                       ReplyHandler onReply, ErrorHandler onError) {
  net::HttpRequest request;
  request.method = method;
  request.url = _config.serverUrl + path;
  request.timeoutMs = _config.timeoutMs;
  request.headers = {{"X-Parse-Application-Id", _config.applicationId},
                     {"X-Parse-REST-API-Key", _config.clientKey},
                     {"X-Parse-Installation-Id", _config.installationId}};
  // The token is taken as it is now; a later login or logout does not change a request already
  // built.
  if (!_sessionToken.empty()) request.headers.emplace_back("X-Parse-Session-Token", _sessionToken);
  if (body) {
    request.headers.emplace_back("Content-Type", "application/json");
    request.body = BodyJson::dump(*body);
  }
  // The callback is made before the id exists, so both share a cell that is filled when the
  // client's send() returns.
  auto id = std::make_shared<net::RequestId>(0);
  *id = _http->send(std::move(request), [this, id, onReply = std::move(onReply),
                                         onError = std::move(onError)](const net::HttpResult& result) {
    // The id leaves the set before a handler runs, so the set names just the requests still open.
    _pending.erase(*id);
    if (result.error.kind != net::TransportErrorKind::None || !result.ok()) {
      if (onError) onError(errorFrom(result));
      return;
    }
    auto reply = BodyJson::parseBounded(result.body);
    // A reply that arrives well but is not a JSON object counts as an error, so reply handlers can
    // search it for members at once.
    if (!reply || !reply->is_object()) {
      if (onError) onError({"the game server's answer does not read", BackendError::UNREADABLE, 0});
      return;
    }
    if (onReply) onReply(*reply);
  });
  _pending.insert(*id);
}

// --- players

PlayerEntityPtr RestBackend::playerFrom(const Json& reply) {
  auto player = makePlayer();
  readStored(*player, reply);
  // readStored() takes the owner from the reply, but storedForm() sends no "ownerId" for a player.
  // A player owns itself, so the id is put in its place.
  player->ownerId = player->id;
  player->authType = PlayerEntity::AUTH_KEY;
  return player;
}

void RestBackend::login(const std::string& key, PlayerHandler onResult, ErrorHandler onError) {
  if (key.empty()) {
    later([onError] {
      if (onError) onError({"no login key", BackendError::BAD_REQUEST, 0});
    });
    return;
  }
  // The user name is the hash of the key and the password is the key itself, so one key is enough
  // to find the account and prove the right to it.
  const Json body = {{"username", crypto::Sha256::hex(key)}, {"password", key}};
  // Each login takes a new number and its callbacks compare it. If login A holds 5 and login B
  // then takes 6, A's late reply finds 5 != 6 and is dropped without calling a handler, so it
  // cannot replace B's session.
  const auto generation = ++_sessionGeneration;
  send(
      "POST", "/login", &body,
      [this, generation, onResult](const Json& reply) {
        if (generation != _sessionGeneration) return;
        // The token, the player and the live channel are all in place before the caller's handler
        // runs, so that handler can save or subscribe straight away.
        _sessionToken = text(reply, "sessionToken");
        setCurrentPlayer(playerFrom(reply));
        sessionChanged();
        if (onResult) onResult(currentPlayer());
      },
      [this, key, generation, onResult, onError](const BackendError& error) {
        if (generation != _sessionGeneration) return;
        // an unknown key is a new player
        if (error.status == BackendError::NOT_FOUND) {
          signUp(key, onResult, onError, false);
        } else if (onError) {
          onError(error);
        }
      });
}

void RestBackend::signUp(const std::string& key, const PlayerHandler& onResult, const ErrorHandler& onError,
                         bool retried) {
  auto fresh = makePlayer();
  Json body = Json::object();
  fresh->writeFields(body);
  // The reserved names are cleared before the credentials are set, because "username" and
  // "password" are on that list themselves and would otherwise be erased.
  for (const char* reserved : RESERVED) body.erase(reserved);
  body["username"] = crypto::Sha256::hex(key);
  body["password"] = key;
  // The counter is read and not raised: the sign-up belongs to the login that started it, and a
  // newer login or logout cancels both.
  const auto generation = _sessionGeneration;
  send(
      "POST", "/users", &body,
      [this, fresh, generation, onResult](const Json& reply) {
        if (generation != _sessionGeneration) return;
        // The reply brings just what the server added, so the local player object is completed
        // with its id and time and becomes the current player. There is no update time yet, so the
        // creation time serves, or 0 if it does not read.
        _sessionToken = text(reply, "sessionToken");
        fresh->id = text(reply, "objectId");
        fresh->ownerId = fresh->id;
        fresh->authType = PlayerEntity::AUTH_KEY;
        fresh->updatedAt = parseTime(text(reply, "createdAt")).value_or(0);
        fresh->markStored(true);
        setCurrentPlayer(fresh);
        sessionChanged();
        if (onResult) onResult(fresh);
      },
      [this, key, generation, retried, onResult, onError](const BackendError& error) {
        if (generation != _sessionGeneration) return;
        // made by another login of the same key meanwhile: log in once more
        if (error.code == PARSE_ACCOUNT_EXISTS && !retried) {
          const Json again = {{"username", crypto::Sha256::hex(key)}, {"password", key}};
          send(
              "POST", "/login", &again,
              [this, generation, onResult](const Json& reply) {
                if (generation != _sessionGeneration) return;
                _sessionToken = text(reply, "sessionToken");
                setCurrentPlayer(playerFrom(reply));
                sessionChanged();
                if (onResult) onResult(currentPlayer());
              },
              onError);
          return;
        }
        if (onError) onError(error);
      });
}

void RestBackend::logout() {
  // Raised first, so a login still under way cannot bring a session back after the logout.
  ++_sessionGeneration;
  if (!_sessionToken.empty()) {
    const Json body = Json::object();
    // Must come before the token is cleared, since send() puts the current token in the header and
    // the server needs it to know which session to end.
    send("POST", "/logout", &body, nullptr, nullptr);  // the server ends the session; nobody waits
    _sessionToken.clear();
  }
  sessionChanged();
  makeGuestCurrent();
}

// --- live changes

bool RestBackend::enableLiveUpdates(runtime::EventLoop& loop, net::WebSocketLimits limits) {
  const auto url = LiveQuery::urlFor(_config.serverUrl);
  // False means that no live address can be formed from the server's; the backend then works
  // without live changes and subscribe() returns 0.
  if (!url) return false;
  _live = std::make_unique<LiveQuery>(
      loop, LiveQuery::Config{*url, _config.applicationId, _config.clientKey, installationId()}, limits);
  // The handler is looked up when the state changes, so setLiveStateHandler() may be called before
  // or after this.
  _live->setStateHandler([this](bool live) {
    if (_onLiveState) _onLiveState(live);
  });
  // Hands over the token of a player who logged in before live updates were enabled; later changes
  // of session do the same on their own.
  sessionChanged();
  return true;
}

void RestBackend::sessionChanged() {
  if (_live) _live->setSession(_sessionToken);
}

IBackend::SubscriptionId RestBackend::subscribe(const std::string& kind, const std::string& constraint,
                                                std::vector<Json> arguments, ChangeHandler onChange) {
  // Without a live channel, a session or a plain kind there is no subscription, and 0 says so at
  // once instead of through an error handler.
  if (!_live || _sessionToken.empty() || !isPlainName(kind)) return 0;
  const auto parsed = Constraint::parse(constraint);
  const auto where = parsed ? parsed->toWhere(arguments) : std::nullopt;
  if (!where) return 0;
  // Parse keeps its users in the class "_User", so the player kind is translated to that name
  // here.
  return _live->subscribe(kind == PlayerEntity::KIND ? "_User" : kind, *where, std::move(onChange));
}

void RestBackend::unsubscribe(SubscriptionId id) {
  if (_live) _live->unsubscribe(id);
}

void RestBackend::setLiveStateHandler(std::function<void(bool live)> handler) {
  _onLiveState = std::move(handler);
}

// --- records

std::string RestBackend::pathOf(const Entity& record) const {
  // Users have their own endpoint in Parse. Kind and id are not encoded here, so callers must
  // first pass both through isPlainName(), as save(), reload() and remove() do.
  if (record.kind() == PlayerEntity::KIND) return "/users/" + record.id;
  return "/classes/" + record.kind() + "/" + record.id;
}

// The kind's own fields come first and reserved names are stripped, then the owner and access are
// added from the record itself. A player stops before that and sends its own fields alone. The id
// is sent just on creation, when the path does not name it; an empty owner becomes the current
// player.
nlohmann::json RestBackend::storedForm(const Entity& record, bool create) const {
  Json stored = Json::object();
  record.writeFields(stored);
  for (const char* reserved : RESERVED) stored.erase(reserved);
  if (record.kind() == PlayerEntity::KIND) return stored;
  if (create) stored["objectId"] = record.id;
  stored["ownerId"] = record.ownerId.empty() ? currentPlayer()->id : record.ownerId;
  stored["publicAccess"] = record.publicAccess;
  return stored;
}

void RestBackend::readStored(Entity& record, const Json& stored) {
  record.readFields(stored);
  // A reply without an id leaves the record's own id in place.
  if (auto id = text(stored, "objectId"); !id.empty()) record.id = id;
  record.ownerId = text(stored, "ownerId");
  const auto access = text(stored, "publicAccess");
  // Anything but the exact read-write value, including a missing or unknown one, counts as read,
  // so an odd reply cannot widen access on this side.
  record.publicAccess = access == Entity::ACCESS_READ_WRITE ? Entity::ACCESS_READ_WRITE : Entity::ACCESS_READ;
  auto time = parseTime(text(stored, "updatedAt"));
  // Without a readable update time the creation time is used, and 0 if neither reads.
  if (!time) time = parseTime(text(stored, "createdAt"));
  record.updatedAt = time.value_or(0);
  record.markStored(true);
}

void RestBackend::save(EntityPtr record, EntityHandler onResult, ErrorHandler onError) {
  if (waitsForQueue({Job::Act::Save, record, false, onResult, nullptr, onError})) return;

  const bool isPlayer = record && record->kind() == PlayerEntity::KIND;
  // A player that is not stored yet is refused because signUp() is what creates players; here it
  // would be posted as an ordinary record.
  if (!record || !isPlainName(record->kind()) || !isPlainName(record->id) || currentPlayer()->isGuest() ||
      (isPlayer && !record->isStored())) {
    const bool guest = record && currentPlayer()->isGuest();
    later([onError, guest] {
      if (!onError) return;
      onError(guest ? BackendError{"not logged in", BackendError::NOT_LOGGED_IN, 0}
                    : BackendError{"this record cannot be stored", BackendError::BAD_REQUEST, 0});
    });
    return;
  }
  // The stored mark decides between the two forms: a new record is posted to its class with the id
  // in the body, a known one is put to the path that holds its id.
  const bool create = !record->isStored();
  const Json body = storedForm(*record, create);
  const std::string path = create ? "/classes/" + record->kind() : pathOf(*record);
  send(
      create ? "POST" : "PUT", path, &body,
      [record, body, onResult](const Json& reply) {
        // The owner comes from the body that was sent, not from the record, which may have been
        // edited while the request was under way. Players have no "ownerId" in the body and keep
        // theirs.
        if (body.contains("ownerId")) record->ownerId = body["ownerId"].get<std::string>();
        auto time = parseTime(text(reply, "updatedAt"));
        if (!time) time = parseTime(text(reply, "createdAt"));
        // A reply without a readable time leaves the earlier one, unlike readStored(), which sets
        // 0.
        if (time) record->updatedAt = *time;
        record->markStored(true);
        if (onResult) onResult(record);
      },
      onError);
}

void RestBackend::load(const std::string& kind, const std::string& id, EntityHandler onResult,
                       ErrorHandler onError) {
  auto record = make(kind);
  if (!record || !isPlainName(kind) || !isPlainName(id)) {
    // A known kind with an unusable id is answered as "no such record", since nothing can be
    // stored under such an id; a kind that make() does not know is a bad request.
    later([onError, known = record != nullptr] {
      if (!onError) return;
      onError(known ? BackendError{"no such record", BackendError::NOT_FOUND, 0}
                    : BackendError{"unknown record kind", BackendError::BAD_REQUEST, 0});
    });
    return;
  }
  record->id = id;
  reload(record, onResult, onError);
}

void RestBackend::reload(EntityPtr record, EntityHandler onResult, ErrorHandler onError) {
  if (waitsForQueue({Job::Act::Reload, record, false, onResult, nullptr, onError})) return;

  if (!record || !isPlainName(record->kind()) || !isPlainName(record->id)) {
    later([onError] {
      if (onError) onError({"no such record", BackendError::NOT_FOUND, 0});
    });
    return;
  }
  send(
      "GET", pathOf(*record), nullptr,
      [record, onResult](const Json& reply) {
        // The id the caller asked for is kept even if the reply names another, so the object does
        // not change identity during a reload.
        const std::string keep = record->id;
        readStored(*record, reply);
        record->id = keep;
        if (record->kind() == PlayerEntity::KIND) record->ownerId = record->id;
        if (onResult) onResult(record);
      },
      onError);
}

void RestBackend::remove(EntityPtr record, DoneHandler onResult, ErrorHandler onError) {
  if (waitsForQueue({Job::Act::Remove, record, false, nullptr, onResult, onError})) return;

  if (!record || record->kind() == PlayerEntity::KIND || !isPlainName(record->kind()) ||
      !isPlainName(record->id)) {
    later([onError] {
      if (onError) onError({"this record cannot be deleted", BackendError::BAD_REQUEST, 0});
    });
    return;
  }
  send(
      "DELETE", pathOf(*record), nullptr,
      [record, onResult](const Json&) {
        // The object itself stays usable; without the mark its next save() creates it anew under
        // the same id.
        record->markStored(false);
        if (onResult) onResult();
      },
      onError);
}

/// One query read page by page: the records so far, and the id the next page starts after.
struct RestBackend::Paging {
  // Shared by the callbacks of successive requests, which keep it alive until the last one has
  // answered.
  std::string kind;
  Json where;
  // The total over all pages, not the size of one.
  int wanted = 0;
  // Empty for the first page.
  std::string after;
  std::vector<EntityPtr> records;
  ListHandler onResult;
  ErrorHandler onError;
};

std::optional<RestBackend::Json> RestBackend::whereOf(const std::string& kind, const std::string& constraint,
                                                      const std::vector<Json>& arguments,
                                                      const ErrorHandler& onError) {
  std::string problem;
  auto parsed = Constraint::parse(constraint, &problem);
  std::optional<Json> where;
  if (parsed) where = parsed->toWhere(arguments, &problem);
  // Checks constraint, arguments and kind together and posts one error for them. problem is filled
  // by the constraint steps, so if it is still empty the kind is at fault. An empty result tells
  // the caller to return without answering again.
  if (!where || !isPlainName(kind) || (kind != PlayerEntity::KIND && !make(kind))) {
    if (problem.empty()) problem = "unknown record kind";
    later([onError, problem] {
      if (onError) onError({"bad query: " + problem, BackendError::BAD_REQUEST, 0});
    });
    return std::nullopt;
  }
  return where;
}

void RestBackend::query(const std::string& kind, const std::string& constraint, std::vector<Json> arguments,
                        int limit, ListHandler onResult, ErrorHandler onError) {
  auto where = whereOf(kind, constraint, arguments, onError);
  if (!where) return;
  auto paging = std::make_shared<Paging>();
  paging->kind = kind;
  paging->where = std::move(*where);
  // Zero or less asks for the default, and larger values are capped at the maximum.
  paging->wanted = limit <= 0 ? DEFAULT_QUERY_LIMIT : std::min(limit, MAX_QUERY_LIMIT);
  paging->onResult = std::move(onResult);
  paging->onError = std::move(onError);
  readPage(paging);
}
void RestBackend::queryPage(const std::string& kind, const std::string& constraint,
                            std::vector<Json> arguments, const Page& page, ListHandler onResult,
                            ErrorHandler onError) {
  if (const std::string problem = pageProblem(page); !problem.empty()) {
    later([onError, problem] {
      if (onError) onError({"bad query: " + problem, BackendError::BAD_REQUEST, 0});
    });
    return;
  }
  const auto where = whereOf(kind, constraint, arguments, onError);
  if (!where) return;
  // One request with a skip, unlike query(), because the caller chooses the order. Skip 40 and
  // limit 20 give "&limit=20&skip=40". The order text is encoded as it goes into the URL.
  std::string rest = "&limit=" + std::to_string(page.limit) + "&skip=" + std::to_string(page.skip);
  if (!page.order.empty()) rest += "&order=" + percentEncode(orderText(page));
  find(kind, *where, rest, page.limit, onResult, onError);
}

void RestBackend::count(const std::string& kind, const std::string& constraint, std::vector<Json> arguments,
                        CountHandler onResult, ErrorHandler onError) {
  const auto where = whereOf(kind, constraint, arguments, onError);
  if (!where) return;
  const std::string path =
      "/classes/" + kind + "?where=" + percentEncode(BodyJson::dump(*where)) + "&count=1&limit=0";
  send(
      "GET", path, nullptr,
      [onResult, onError](const Json& reply) {
        const auto found = reply.find("count");
        // A count that is missing, fractional or negative is an unreadable answer and is not
        // passed on as 0.
        if (found == reply.end() || !found->is_number_integer() || found->get<std::int64_t>() < 0) {
          if (onError) onError({"the game server's answer does not read", BackendError::UNREADABLE, 0});
          return;
        }
        if (onResult) onResult(found->get<std::int64_t>());
      },
      onError);
}

void RestBackend::find(const std::string& kind, const Json& where, const std::string& rest, int limit,
                       const ListHandler& onResult, const ErrorHandler& onError) {
  const std::string path = "/classes/" + kind + "?where=" + percentEncode(BodyJson::dump(where)) + rest;
  send(
      "GET", path, nullptr,
      [this, kind, limit, onResult, onError](const Json& reply) {
        auto results = reply.find("results");
        if (results == reply.end() || !results->is_array()) {
          if (onError) onError({"the game server's answer does not read", BackendError::UNREADABLE, 0});
          return;
        }
        std::vector<EntityPtr> records;
        for (const auto& stored : *results) {
          // Entries that are not objects are passed over, and the limit holds even if the server
          // sends more than was asked.
          if (!stored.is_object() || static_cast<int>(records.size()) >= limit) continue;
          auto record = make(kind);
          if (!record) continue;
          readStored(*record, stored);
          finishQueried(kind, *record);
          records.push_back(std::move(record));
        }
        if (onResult) onResult(records);
      },
      onError);
}

void RestBackend::readPage(const std::shared_ptr<Paging>& paging) {
  // pages follow the ids: a record made or deleted meanwhile moves no other one
  // into a page already read
  Json where = paging->where;
  // The condition is joined with $and and not written into where, which may already have a
  // condition on "objectId" that would be overwritten.
  if (!paging->after.empty())
    where = Json{{"$and", Json::array({where, {{"objectId", {{"$gt", paging->after}}}}})}};
  // The last page asks just for the rest: if PAGE_SIZE were 100 and 250 were wanted, the pages
  // would ask for 100, 100 and 50.
  const int page = std::min(PAGE_SIZE, paging->wanted - static_cast<int>(paging->records.size()));
  const std::string path = "/classes/" + paging->kind + "?where=" + percentEncode(BodyJson::dump(where)) +
                           "&order=objectId&limit=" + std::to_string(page);
  send(
      "GET", path, nullptr,
      [this, paging, page](const Json& reply) {
        auto results = reply.find("results");
        if (results == reply.end() || !results->is_array()) {
          if (paging->onError)
            paging->onError({"the game server's answer does not read", BackendError::UNREADABLE, 0});
          return;
        }
        int read = 0;
        std::string last;
        for (const auto& stored : *results) {
          if (!stored.is_object() || read >= page) continue;
          // Counts what the server sent, including entries that make() turns down, because the
          // test for a full page below must not depend on how many became records.
          ++read;
          // the next page starts after the last id (in the database's order); the
          // pages end at `wanted` records whatever a server sends
          last = text(stored, "objectId");
          auto record = make(paging->kind);
          if (!record) continue;
          readStored(*record, stored);
          finishQueried(paging->kind, *record);
          paging->records.push_back(std::move(record));
        }
        // A full page suggests that more may follow; a short one ends the query. An empty last id
        // also ends it, since the next request would otherwise start again from the beginning. A
        // total that is an exact multiple of the page size costs one more request, which comes
        // back empty.
        if (read == page && !last.empty() && static_cast<int>(paging->records.size()) < paging->wanted) {
          paging->after = last;
          return readPage(paging);
        }
        // The records are handed over once, after the last page. If a later page fails, the error
        // handler is called instead and the pages read so far are not delivered.
        if (paging->onResult) paging->onResult(paging->records);
      },
      paging->onError);
}

void RestBackend::call(const std::string& function, Json parameters, JsonHandler onResult,
                       ErrorHandler onError) {
  // The function name becomes part of the path, so it must be plain, and the parameters must be an
  // object because they are sent as the whole body.
  if (!isPlainName(function) || !parameters.is_object()) {
    later([onError] {
      if (onError) onError({"this function cannot be called", BackendError::BAD_REQUEST, 0});
    });
    return;
  }
  send(
      "POST", "/functions/" + function, &parameters,
      [onResult, onError](const Json& reply) {
        auto result = reply.find("result");
        // A result of null is a valid answer; only a reply without the member is unreadable.
        if (result == reply.end()) {
          if (onError) onError({"the game server's answer does not read", BackendError::UNREADABLE, 0});
          return;
        }
        if (onResult) onResult(*result);
      },
      onError);
}

void RestBackend::serverTime(TimeHandler onResult, ErrorHandler onError) {
  const Json body = Json::object();
  send(
      "POST", "/functions/serverTime", &body,
      [onResult, onError](const Json& reply) {
        auto result = reply.find("result");
        std::optional<std::int64_t> time;
        // The value sits two levels down, as in {"result": {"time": 1700000000000}}. A missing
        // time becomes null, which wholeMilliseconds() turns down like any other value that is not
        // a number.
        if (result != reply.end() && result->is_object())
          time = wholeMilliseconds(result->value("time", Json()));
        if (!time) {
          if (onError) onError({"the game server's answer does not read", BackendError::UNREADABLE, 0});
          return;
        }
        if (onResult) onResult(*time);
      },
      onError);
}

void RestBackend::identityToken(TokenHandler onResult, ErrorHandler onError) {
  // far longer than any token the server makes: a longer one is not its
  constexpr std::size_t MAX_TOKEN_CHARS = 1024;
  const Json body = Json::object();
  send(
      "POST", "/functions/identityToken", &body,
      [onResult, onError](const Json& reply) {
        const auto result = reply.find("result");
        std::string token;
        if (result != reply.end() && result->is_object()) {
          const auto member = result->find("token");
          if (member != result->end() && member->is_string()) token = member->get<std::string>();
        }
        // A missing token, one that is not text and an empty one all end here as an empty string,
        // so the handler receives a token of 1 to 1024 characters or none at all.
        if (token.empty() || token.size() > MAX_TOKEN_CHARS) {
          if (onError) onError({"the game server's answer does not read", BackendError::UNREADABLE, 0});
          return;
        }
        if (onResult) onResult(token);
      },
      onError);
}

}  // namespace tessilon::platform::backend
