/*
 * Turns a deciphered request for one of the service's endpoints into a reply, with accounts,
 * progress, messages and highscores kept in the store. Control enters at handle(), which turns
 * exceptions into error replies; dispatch() parses JSON and picks the handler, while the two
 * highscore endpoints get the raw XML text. Handlers check their input first and then work inside
 * a store transaction. One mutex guards the store and the login throttle: dispatch holds it around
 * most handlers, but login and resetPassword lock in short stretches so that slow password hashing
 * runs outside it. Account ids act as credentials, so other people see handles from handleOf(),
 * which resolveParty() turns back into accounts.
 */
#include "webservice/WebService.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <limits>
#include <pugixml.hpp>
#include <sstream>
#include <stdexcept>

#include "webservice/BoundedJsonParser.h"
#include "webservice/ProgressTotals.h"
#include "webservice/ResponseCode.h"
#include "webservice/WeekUtil.h"

namespace tessilon::tools::webservice {

using nlohmann::json;
using nlohmann::ordered_json;

namespace {

/// A request that lacks a member or holds one of the wrong kind.
class MalformedRequest : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The message kinds the client sends by name, with the numbers pushes carry.
constexpr std::array<std::pair<const char*, int>, 11> MESSAGE_TYPES = {{
    {"challenged", 10},
    {"challenge_canceled", 11},
    {"challenge_declined", 12},
    {"added_as_friend", 13},
    {"game_won", 14},
    {"game_lost", 15},
    {"game_aborted", 16},
    {"game_timed_out_enemy", 17},
    {"game_my_turn", 18},
    {"game_timed_out_self", 19},
    {"chat", 21},
}};
// Has to equal the number of "chat" in MESSAGE_TYPES. Chat has no row in PUSH_TEXTS or
// PAYLOAD_SHAPES, so sendMessage branches on this value before it looks there.
constexpr int CHAT = 21;

// What a push of each kind says, "%s" standing for the sender's name.
constexpr std::array<std::pair<int, const char*>, 10> PUSH_TEXTS = {{
    {10, "%s challenged you to a match."},
    {11, "%s withdrew a challenge."},
    {12, "%s declined your challenge."},
    {13, "%s added you as a friend."},
    {14, "You won your match against %s."},
    {15, "You lost your match against %s."},
    {16, "%s aborted your match."},
    {17, "%s ran out of time."},
    {18, "It's your turn against %s."},
    {19, "You ran out of time against %s."},
}};

// The members each kind's payload may have, and those of them that name the
// sender (filled from the proven identity, never taken from the payload).
struct PayloadShape {
  int type;
  // Kinds with fewer than five members leave the remaining places nullptr, so a search has to test
  // for null before comparing names.
  std::array<const char*, 5> members;
  const char* senderName;    // the member that carries the sender's name, or nullptr
  const char* senderPlayer;  // the member that carries the sender's player id, or nullptr
};
// sendMessage uses the row it finds here without checking that there is one, so a new kind in
// MESSAGE_TYPES other than chat needs a row here as well.
constexpr std::array<PayloadShape, 10> PAYLOAD_SHAPES = {{
    {10, {"challenger", "mode"}, "challenger", nullptr},
    {11, {"challenger", "mode"}, "challenger", nullptr},
    {12, {"challengee", "mode"}, "challengee", nullptr},
    {13, {"requesterId", "requesterName"}, "requesterName", "requesterId"},
    {14, {"gameId", "playerId", "enemyName", "rating", "won"}, "enemyName", nullptr},
    {15, {"gameId", "playerId", "enemyName", "rating", "won"}, "enemyName", nullptr},
    {16, {"gameId", "enemyName", "rating"}, "enemyName", nullptr},
    {17, {"gameId", "enemyName", "rating"}, "enemyName", nullptr},
    {18, {"gameId", "playerName", "playerId"}, "playerName", "playerId"},
    {19, {"gameId", "enemyName", "rating"}, "enemyName", nullptr},
}};

// Characters of UTF-8 text (the parser has checked it is UTF-8).
std::size_t characterCount(const std::string& text) {
  // Counts the bytes that are not continuation bytes (10xxxxxx). "é" is C3 A9: C3 & C0 is C0 and
  // counts, A9 & C0 is 80 and does not, so two bytes make one character.
  return static_cast<std::size_t>(std::count_if(
      text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The length of a value as it goes out in a reply.
std::size_t dumpedSize(const ordered_json& value) {
  // Uses the same dump settings as jsonReply, so the measured length is the length sent. The
  // replace handler puts U+FFFD for invalid UTF-8, where the default handler would throw.
  return value.dump(-1, ' ', false, json::error_handler_t::replace).size();
}

// Room a reply needs around its lists ("responseCode", member names, brackets).
constexpr std::size_t REPLY_FRAME_BYTES = 256;

// Alphabet of reset passwords: no letters that read alike (l, 1, o, 0).
constexpr std::string_view PASSWORD_ALPHABET = "abcdefghjkmnpqrstuvwxyz23456789";
// With 31 characters to choose from, twelve of them give about 59 bits of randomness.
constexpr std::size_t PASSWORD_CHARACTERS = 12;

// A mail header's value with no line breaks or other control characters in it.
std::string headerValue(const std::string& text) {
  std::string out = text;
  for (char& c : out) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  }
  return out;
}

// "Wed, 23 Dec 2026 12:00:00 +0000"
std::string mailDate(std::int64_t epochMs) {
  using namespace std::chrono;
  const sys_time<milliseconds> time{milliseconds(epochMs)};
  // floor rounds towards the past, also for times before 1970, so time - day is never negative and
  // the clock below stays within 0 to 24 hours. An epochMs of 0 gives "Thu, 01 Jan 1970 00:00:00
  // +0000".
  const auto day = floor<days>(time);
  const year_month_day date{day};
  const hh_mm_ss<seconds> clock{floor<seconds>(time - day)};
  // The order matters: c_encoding() counts from Sunday as 0, and months count from 1, hence the -
  // 1 at their look-up. Fixed English names keep the mail date independent of the process locale.
  static constexpr const char* WEEKDAYS[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static constexpr const char* MONTHS[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // A date with a four-digit year takes 31 characters and the terminator; snprintf cuts anything
  // longer.
  char text[48];
  std::snprintf(text, sizeof text, "%s, %02u %s %04d %02ld:%02ld:%02ld +0000",
                WEEKDAYS[weekday(day).c_encoding()], static_cast<unsigned>(date.day()),
                MONTHS[static_cast<unsigned>(date.month()) - 1], static_cast<int>(date.year()),
                static_cast<long>(clock.hours().count()), static_cast<long>(clock.minutes().count()),
                static_cast<long>(clock.seconds().count()));
  return text;
}

// When a message was sent, as the conversation shows it: "2026-12-23 12:00" (UTC).
std::string timestampText(std::int64_t epochMs) {
  using namespace std::chrono;
  const sys_time<milliseconds> time{milliseconds(epochMs)};
  const auto day = floor<days>(time);
  const year_month_day date{day};
  // Seconds are dropped, not rounded: 12:00:59 is shown as 12:00.
  const hh_mm_ss<minutes> clock{floor<minutes>(time - day)};
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u %02ld:%02ld", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<long>(clock.hours().count()), static_cast<long>(clock.minutes().count()));
  return text;
}

// Puts the sender's name into the sentence for a push: type 18 with "Ann" gives "It's your turn
// against Ann." A type without a sentence gives an empty text.
std::string pushText(int type, const std::string& senderName) {
  for (const auto& [kind, text] : PUSH_TEXTS) {
    if (kind != type) continue;
    std::string out = text;
    // Each sentence in PUSH_TEXTS must contain "%s", because replace throws when find comes back
    // with npos. It is a plain replacement of the first "%s", so percent signs in a name have no
    // effect.
    out.replace(out.find("%s"), 2, senderName.empty() ? std::string("A player") : senderName);
    return out;
  }
  return "";
}

// Known slot values: game types 0 to 9, rule modes 0 to 2, decks 0 and 1.
constexpr int MAX_GAME_TYPE = 9;
constexpr int MAX_GAME_MODE = 2;
constexpr int MAX_COIN_DECK = 1;

ServiceReply jsonReply(const ordered_json& body, int status = 200) {
  return {status, body.dump(-1, ' ', false, json::error_handler_t::replace), true};
}

// The HTTP status stays 200 unless the caller gives another, so a refusal such as an unknown
// account shows only in "responseCode".
ServiceReply codeReply(int code, int status = 200) {
  ordered_json body;
  body["responseCode"] = code;
  return jsonReply(body, status);
}

// The error form of the XML endpoints. The number in the text is the response code, not the HTTP
// status.
ServiceReply plainError(int status, int code, const std::string& why) {
  return {status, "error " + std::to_string(code) + ": " + why + "\n", false};
}

// Refuses an absent member or one of another kind, but lets an empty text through. threads()
// depends on that, as a logged-out client sends an empty "accountID".
std::string requiredString(const json& request, const char* key) {
  const auto it = request.find(key);
  if (it == request.end() || !it->is_string()) throw MalformedRequest(std::string(key) + " is missing");
  return it->get<std::string>();
}

// Only the empty text is refused; blanks are not trimmed, so " " passes.
std::string nonEmptyString(const json& request, const char* key) {
  std::string value = requiredString(request, key);
  if (value.empty()) throw MalformedRequest(std::string(key) + " is empty");
  return value;
}

// An absent member, null and "" all come back as "", so callers cannot tell them apart. Any other
// kind of value is refused rather than ignored.
std::string optionalString(const json& request, const char* key) {
  const auto it = request.find(key);
  if (it == request.end() || it->is_null()) return "";
  if (!it->is_string()) throw MalformedRequest(std::string(key) + " is not a text");
  return it->get<std::string>();
}

// Changes A to Z only and leaves other bytes as they are, so UTF-8 stays intact and the result
// does not depend on the locale.
std::string lowerAscii(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  });
  return text;
}

// Reads a decimal 64-bit integer that must fill the whole text apart from blanks around it. "
// 42\n" gives 42; "", "42x", "+5" and numbers out of range give nullopt.
std::optional<std::int64_t> parseInteger(std::string_view text) {
  while (!text.empty() &&
         (text.front() == ' ' || text.front() == '\t' || text.front() == '\n' || text.front() == '\r')) {
    text.remove_prefix(1);
  }
  while (!text.empty() &&
         (text.back() == ' ' || text.back() == '\t' || text.back() == '\n' || text.back() == '\r')) {
    text.remove_suffix(1);
  }
  std::int64_t value = 0;
  // from_chars skips no blanks and stops at the first character that does not fit, which is why
  // the text is trimmed before and `end` is compared with its end after.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Both bounds are inclusive and are checked in 64 bits, before callers narrow the value to int.
// Otherwise 4294967296 could turn into 0 on the cast and pass as a valid number.
std::int64_t xmlInteger(const pugi::xml_node& parent, const char* name, std::int64_t min, std::int64_t max) {
  const pugi::xml_node child = parent.child(name);
  if (!child) throw MalformedRequest(std::string("score has no ") + name);
  const auto value = parseInteger(child.text().get());
  if (!value || *value < min || *value > max) throw MalformedRequest(std::string("score has a bad ") + name);
  return *value;
}

// A missing element reads as an empty text, since pugixml lets calls on a null node through and
// returns empty results.
std::string xmlText(const pugi::xml_node& parent, const char* name) {
  return parent.child(name).text().get();
}

// What a request's "info" element says about the device. The uuid serves both as the sender of
// submitted scores and as the viewer that visibleUuid compares with.
struct RequestInfo {
  std::string uuid;
  std::string os;
  std::string version;
};

// The returned node is only a handle into `document`, so the caller's document has to outlive it.
// load_buffer makes its own copy, so `text` need not.
pugi::xml_node parseData(pugi::xml_document& document, const std::string& text) {
  // default parsing: no DOCTYPE, no entities beyond the five predefined ones
  const pugi::xml_parse_result parsed =
      document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!parsed) throw MalformedRequest(std::string("not XML: ") + parsed.description());
  const pugi::xml_node data = document.document_element();
  if (std::string_view(data.name()) != "data") throw MalformedRequest("the root is not data");
  return data;
}

RequestInfo readInfo(const pugi::xml_node& data) {
  const pugi::xml_node info = data.child("info");
  // The uuid element must be there but may be empty. Such a request still gets its lists, with
  // each uuid in them blanked by visibleUuid.
  if (!info || !info.child("uuid")) throw MalformedRequest("info with uuid is missing");
  return {xmlText(info, "uuid"), xmlText(info, "os"), xmlText(info, "version")};
}

// Builds a row from one score element and the request's info. The fields are read in turn, so the
// error names the first bad one; uuid and name are not checked and may be empty.
ScoreRow readScore(const pugi::xml_node& node, const RequestInfo& info) {
  // Points and level are cast to int below, so they are bounded here by the largest 32-bit value.
  constexpr std::int64_t INT_MAX_VALUE = std::numeric_limits<std::int32_t>::max();
  ScoreRow score;
  score.slot.mode = static_cast<int>(xmlInteger(node, "mode", 0, MAX_GAME_MODE));
  score.slot.type = static_cast<int>(xmlInteger(node, "type", 0, MAX_GAME_TYPE));
  score.slot.deck = static_cast<int>(xmlInteger(node, "deck", 0, MAX_COIN_DECK));
  score.uuid = xmlText(node, "uuid");
  // May differ from score.uuid: this is the device that sends the score, the other is whom the
  // score names. visibleUuid lets either of them see the uuid.
  score.senderUuid = info.uuid;
  score.name = xmlText(node, "name");
  score.dateMs = xmlInteger(node, "date", std::numeric_limits<std::int64_t>::min(),
                            std::numeric_limits<std::int64_t>::max());
  score.points = static_cast<int>(xmlInteger(node, "points", 0, INT_MAX_VALUE));
  score.level = static_cast<int>(xmlInteger(node, "level", 0, INT_MAX_VALUE));
  score.os = info.os;
  score.version = info.version;
  return score;
}

// The node comes by value but is a handle, so the children land in the caller's document.
void appendSlot(pugi::xml_node parent, const SlotKey& slot) {
  parent.append_child("type").text().set(slot.type);
  parent.append_child("mode").text().set(slot.mode);
  parent.append_child("deck").text().set(slot.deck);
}

// A score's uuid is a claim to its weekly reward (and may be an account id),
// so a list shows it only to the device that sent it or that it names; the
// client compares only its own uuids with it.
std::string visibleUuid(const ScoreRow& score, const std::string& viewer) {
  // For a score that names "A" and was sent by "B", viewers "A" and "B" get "A" and viewer "C"
  // gets an empty text. The empty viewer is ruled out first, because it would match a score whose
  // own uuid or sender is empty.
  if (viewer.empty() || (score.uuid != viewer && score.senderUuid != viewer)) return "";
  return score.uuid;
}

// points, uuid, name and level of a record; an empty record when there is none
void appendRecord(pugi::xml_node parent, const std::optional<ScoreRow>& score, const std::string& viewer) {
  parent.append_child("points").text().set(score ? score->points : 0);
  // The text from visibleUuid is a temporary that lives until the end of this statement, long
  // enough for set() to copy it.
  parent.append_child("uuid").text().set(score ? visibleUuid(*score, viewer).c_str() : "");
  parent.append_child("name").text().set(score ? score->name.c_str() : "");
  parent.append_child("level").text().set(score ? score->level : 0);
}

void appendEntries(pugi::xml_node parent, const std::vector<ScoreRow>& scores, const std::string& viewer) {
  for (const ScoreRow& score : scores) {
    pugi::xml_node entry = parent.append_child("entry");
    appendSlot(entry, score.slot);
    appendRecord(entry, score, viewer);
  }
}

// Keeps the order given and does not merge duplicates: a slot listed twice makes two entries.
void appendSlots(pugi::xml_node parent, const std::vector<SlotKey>& slots) {
  for (const SlotKey& slot : slots) appendSlot(parent.append_child("entry"), slot);
}

// format_raw leaves out indentation and line breaks; pugixml still puts an XML declaration in
// front, as the document has none of its own.
ServiceReply xmlReply(const pugi::xml_document& document) {
  std::ostringstream out;
  document.save(out, "", pugi::format_raw, pugi::encoding_utf8);
  return {200, out.str(), true};
}

}  // namespace

// Takes neither the outbox folder nor the identity secret. While the folder is empty, password
// resets end in a server error, because writeResetMail throws.
WebService::WebService(WebServiceStore& store, IRandomSource& random,
                       const platform::runtime::WallClock& clock, int passwordIterations,
                       const LoginLimits& loginLimits, const MessageLimits& messageLimits)
    : _store(store),
      _random(random),
      _clock(clock),
      _hasher(random, passwordIterations),
      _throttle(loginLimits),
      _limits(messageLimits) {}

// Built at the first call, which C++ guards against concurrent threads, and kept until the program
// ends, so references to it stay valid.
const std::vector<std::pair<std::string, Endpoint>>& WebService::endpoints() {
  static const std::vector<std::pair<std::string, Endpoint>> table = {
      {"/services/login.php", Endpoint::LOGIN},
      {"/services/reset_password.php", Endpoint::RESET_PASSWORD},
      {"/services/sync.php", Endpoint::SYNC},
      {"/services/register_device.php", Endpoint::REGISTER_DEVICE},
      {"/services/send_message.php", Endpoint::SEND_MESSAGE},
      {"/services/threads.php", Endpoint::THREADS},
      {"/services/thread.php", Endpoint::THREAD},
      {"/services/highscores.php", Endpoint::GET_HIGHSCORE},
      {"/services/submithighscore.php", Endpoint::SUBMIT_HIGHSCORE},
  };
  return table;
}

// The match is exact and case-sensitive: "/services/login.php/" or "/Services/login.php" finds
// nothing.
std::optional<Endpoint> WebService::endpointForPath(std::string_view path) {
  for (const auto& [known, endpoint] : endpoints()) {
    if (path == known) return endpoint;
  }
  return std::nullopt;
}

// Decides the form of error replies. dispatch() tests for the same two endpoints itself, so
// another XML endpoint has to be added in both places.
bool WebService::isXmlEndpoint(Endpoint endpoint) {
  return endpoint == Endpoint::GET_HIGHSCORE || endpoint == Endpoint::SUBMIT_HIGHSCORE;
}

// A store failure also answers false, so false means "not known to exist" rather than "does not
// exist".
bool WebService::hasAccount(const std::string& accountId) {
  std::lock_guard lock(_mutex);
  try {
    return _store.accountExists(accountId);
  } catch (const std::exception&) {
    return false;
  }
}

// For a body that could not be deciphered at all. It answers with HTTP 400 on both kinds of
// endpoint and touches neither the store nor the lock.
ServiceReply WebService::undecipherable(Endpoint endpoint) {
  if (isXmlEndpoint(endpoint)) return plainError(400, ResponseCode::MALFORMED_REQUEST, "undecipherable body");
  return codeReply(ResponseCode::MALFORMED_REQUEST, 400);
}

ServiceReply WebService::handle(Endpoint endpoint, const std::string& request,
                                const std::string& peerAddress) {
  // MalformedRequest derives from std::exception, so its handler has to come first; the other way
  // round, bad input would be reported as a server error.
  const bool xml = isXmlEndpoint(endpoint);
  try {
    return dispatch(endpoint, request, peerAddress);
  } catch (const MalformedRequest& error) {
    if (xml) return plainError(400, ResponseCode::MALFORMED_REQUEST, error.what());
    // A JSON client gets status 200 here and finds the refusal in "responseCode", unlike the 400
    // of an undecipherable body.
    return codeReply(ResponseCode::MALFORMED_REQUEST);
  } catch (const std::exception& error) {
    // The actual reason goes to stderr only; the client learns no more than that the server
    // failed.
    std::fprintf(stderr, "tessilon-webservice: request failed: %s\n", error.what());
    if (xml) return plainError(500, ResponseCode::SERVER_ERROR, "server error");
    return codeReply(ResponseCode::SERVER_ERROR, 500);
  }
}

// Expects no lock on entry, since each path below takes it for itself. Whatever a handler throws
// is left to handle().
ServiceReply WebService::dispatch(Endpoint endpoint, const std::string& request,
                                  const std::string& peerAddress) {
  if (endpoint == Endpoint::GET_HIGHSCORE || endpoint == Endpoint::SUBMIT_HIGHSCORE) {
    const std::lock_guard lock(_mutex);
    return endpoint == Endpoint::GET_HIGHSCORE ? loadHighscores(request) : submitHighscore(request);
  }
  const auto parsed = BoundedJsonParser::parse(request);
  // From here on handlers can look up members without checking that the request is an object.
  if (!parsed || !parsed->is_object()) throw MalformedRequest("not a JSON object, or nested too deeply");
  // these take the lock themselves, around their hashing
  if (endpoint == Endpoint::LOGIN) return login(*parsed, peerAddress);
  if (endpoint == Endpoint::RESET_PASSWORD) return resetPassword(*parsed);
  // Held until the chosen handler returns. The handlers below rely on it and do not lock for
  // themselves, so calls between them, such as sendMessage to handleOf, run under the same lock.
  const std::lock_guard lock(_mutex);
  // There is no default, so a compiler that warns about unhandled enumerators can point to a new
  // endpoint. The four served above are listed only for completeness.
  switch (endpoint) {
    case Endpoint::LOGIN:
    case Endpoint::RESET_PASSWORD:
      break;
    case Endpoint::SYNC:
      return sync(*parsed);
    case Endpoint::REGISTER_DEVICE:
      return registerDevice(*parsed);
    case Endpoint::SEND_MESSAGE:
      return sendMessage(*parsed);
    case Endpoint::THREADS:
      return threads(*parsed);
    case Endpoint::THREAD:
      return thread(*parsed);
    case Endpoint::GET_HIGHSCORE:
    case Endpoint::SUBMIT_HIGHSCORE:
      break;
  }
  throw std::logic_error("endpoint without handler");
}

// Appends two hex digits per byte, high half first: the byte A7 becomes "a7". randomId("id", 12)
// therefore gives "id" and 24 digits, 26 characters in all.
std::string WebService::randomId(const char* prefix, std::size_t bytes) {
  std::vector<std::uint8_t> random(bytes);
  _random.fill(random);
  std::string id = prefix;
  static constexpr char HEX[] = "0123456789abcdef";
  for (const std::uint8_t byte : random) {
    id += HEX[byte >> 4];
    id += HEX[byte & 0xF];
  }
  return id;
}

// No look-up for duplicates comes first; uniqueness rests on the 96 random bits.
std::string WebService::newAccountId() { return randomId("id", 12); }

// Makes the handle at first need and returns the stored one from then on, so an account keeps its
// handle. Requests that look like mere reads, such as threads(), can therefore write. The look-up
// and the insert belong together, so callers hold the lock.
std::string WebService::handleOf(const std::string& accountId) {
  if (auto known = _store.partyHandle(accountId)) return *known;
  std::string handle = randomId("pt", 16);
  _store.insertPartyHandle(accountId, handle);
  return handle;
}

// Accepts both names a client may have for someone: a handle from an earlier reply or a backend
// player id.
std::optional<Party> WebService::resolveParty(const std::string& party) const {
  // handles first: a backend player id chosen to equal a handle reaches no one else
  if (auto account = _store.accountOfHandle(party)) {
    auto player = _store.latestPlayer(*account);
    // A handle says nothing about the player, so the account's latest one is taken. An account
    // that never had one still resolves, with an empty player.
    return Party{*account, player ? player->player : ""};
  }
  if (auto account = _store.accountOfPlayer(party)) return Party{*account, party};
  return std::nullopt;
}

// Logs in to an account, or creates it when the address is unknown. The rows are copied out under
// the lock, the password is checked without it, and the lock is taken again to record the outcome.
// State may change in between, so whatever depends on it is read again.
ServiceReply WebService::login(const json& request, const std::string& peerAddress) {
  // the login screen lower-cases the address; do it here too so one address is one account
  const std::string email = lowerAscii(nonEmptyString(request, "email"));
  const std::string password = nonEmptyString(request, "password");
  // the device's uuid, when the game names it: a device that logged in before passes the throttle
  const std::string device = optionalString(request, "uuid");
  const auto reply = [&](int code, const std::string& accountId) {
    ordered_json body;
    body["responseCode"] = code;
    body["email"] = email;
    body["password"] = password;  // the client keeps it in its enciphered account record
    body["accountID"] = accountId;
    return jsonReply(body);
  };

  // two rounds at most: a second login may create the account while this one hashes
  for (int round = 0; round < 2; ++round) {
    // Copies that outlive the lock below, since the hashing works on them after it is released.
    std::optional<AccountRow> account;
    std::optional<PendingReset> reset;
    {
      const std::lock_guard lock(_mutex);
      // Asked before any hashing, so a throttled attempt costs little, and before the account is
      // looked up, so the answer is the same whether or not the address is known. The second round
      // asks again.
      if (_throttle.waitMs(peerAddress, email, device, _clock.epochMs()) > 0)
        return codeReply(ResponseCode::TRY_LATER);
      account = _store.accountByEmail(email);
      if (account) reset = _store.pendingReset(account->id);
    }
    if (account) {
      // Hashing is slow by design, so no lock is held here and other requests go on meanwhile.
      const bool right = PasswordHasher::verify(password, account->password);
      // the new password of a reset counts once it is used, and the old one until then
      const bool resetUsed = !right && reset && PasswordHasher::verify(password, reset->password);
      const std::lock_guard lock(_mutex);
      // The clock is read after the hashing, so a reset that ran out in the meantime counts as
      // expired. At exactly expiresMs it is already too late.
      const std::int64_t now = _clock.epochMs();
      if (resetUsed && now < reset->expiresMs) {
        _store.transaction([&] {
          // a later reset replaced the one this password came from: it is not used
          const auto still = _store.pendingReset(account->id);
          if (still && still->password.hash == reset->password.hash)
            _store.changePassword(account->id, reset->password);
        });
      } else if (!right) {
        // Reached when neither password fits, and also when the reset's password fits but its time
        // is over. Both count as a failure for this peer and address.
        _throttle.recordFailure(peerAddress, email, now);
        return codeReply(ResponseCode::WRONG_PASSWORD);
      }
      _throttle.recordSuccess(peerAddress, email, device, now);
      return reply(ResponseCode::OK, account->id);
    }
    // The address is unknown, so an account will be made; its hash is computed before the lock is
    // taken.
    const PasswordHash hash = _hasher.hash(password);
    const std::lock_guard lock(_mutex);
    const auto created = _store.transaction([&]() -> std::optional<std::string> {
      // The address is looked up again because another request may have registered it during the
      // hashing. Nothing is inserted then, and the next round checks the password against the
      // account now there.
      if (_store.accountByEmail(email)) return std::nullopt;
      std::string id = newAccountId();
      _store.insertAccount({id, email, hash}, _clock.epochMs());
      return id;
    });
    if (created) {
      _throttle.recordSuccess(peerAddress, email, device, _clock.epochMs());
      return reply(ResponseCode::ACCOUNT_CREATED, *created);
    }
  }
  // Reached only if the account was missing at both first look-ups and yet present at both second
  // ones.
  throw std::logic_error("an account that is there and is not");
}

std::string WebService::newPassword() {
  std::string password;
  // bytes beyond the largest multiple of the alphabet's size are drawn again, so
  // every character is equally likely
  const std::size_t usable = 256 - 256 % PASSWORD_ALPHABET.size();
  while (password.size() < PASSWORD_CHARACTERS) {
    std::array<std::uint8_t, 32> bytes{};
    _random.fill(bytes);
    for (const std::uint8_t byte : bytes) {
      // One draw of 32 bytes usually holds more than is needed. The second test skips the surplus,
      // which would otherwise make the password too long; if too many bytes were dropped, the
      // outer loop draws again.
      if (byte >= usable || password.size() == PASSWORD_CHARACTERS) continue;
      password += PASSWORD_ALPHABET[byte % PASSWORD_ALPHABET.size()];
    }
  }
  return password;
}

// Stores the mail as a file in the outbox folder, as the password in it is plain text readable by
// the owner alone. Any failure throws, which resetPassword relies on to undo the reset.
void WebService::writeResetMail(const std::string& email, const std::string& password) {
  if (_outbox.empty()) throw std::runtime_error("no outbox folder for mails");
  // A folder already there is fine. mkdir makes only the last level, so a missing parent folder
  // ends in the error.
  if (::mkdir(_outbox.c_str(), 0700) != 0 && errno != EEXIST)
    throw std::runtime_error("cannot make " + _outbox.string() + ": " + std::strerror(errno));
  struct stat folder {};
  // lstat looks at the entry itself, so a symbolic link is refused even if it leads to a folder.
  if (::lstat(_outbox.c_str(), &folder) != 0 || !S_ISDIR(folder.st_mode))
    throw std::runtime_error(_outbox.string() + " is not a folder");
  // Checks the bits for group and others: mode 0750 leaves 0050 and is set to 0700, while 0700
  // leaves 0 and needs no chmod.
  if ((folder.st_mode & 0077) != 0 && ::chmod(_outbox.c_str(), 0700) != 0)
    throw std::runtime_error("cannot make " + _outbox.string() + " private");

  const std::int64_t now = _clock.epochMs();
  // The time in front lets the files sort by age; the twelve random digits keep two mails of the
  // same millisecond apart.
  const std::filesystem::path file = _outbox / (std::to_string(now) + "-" + randomId("", 6) + ".eml");
  std::string mail;
  mail += "To: " + headerValue(email) + "\r\n";
  mail += "From: Tessilon <no-reply@tessilon.invalid>\r\n";
  mail += "Subject: Your new Tessilon password\r\n";
  mail += "Date: " + mailDate(now) + "\r\n";
  mail += "Content-Type: text/plain; charset=utf-8\r\n\r\n";
  mail += "Hello,\r\n\r\n";
  mail += "a new password was asked for your Tessilon account. Your new password is:\r\n\r\n";
  mail += "    " + password + "\r\n\r\n";
  // The 24 hours are fixed text, while the real lifetime comes from
  // _limits.passwordResetLifetimeMs. Whoever changes one has to change the other.
  mail += "Log in with it within 24 hours; from then on it is your password. Until then\r\n";
  mail += "your old password keeps working. If you did not ask for it, ignore this mail.\r\n";
  // O_EXCL makes the open fail if the name exists, so no file is overwritten, and O_CLOEXEC keeps
  // the descriptor out of programs this process may start.
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) throw std::runtime_error("cannot write " + file.string() + ": " + std::strerror(errno));
  // The umask can take bits away from the mode given to open; this sets exactly 0600.
  bool written = ::fchmod(fd, 0600) == 0;
  // write may take only part of the data, so `done` moves on by what was taken. A call broken off
  // by a signal is repeated, and a count of 0 is a failure, which keeps the loop from spinning.
  for (std::size_t done = 0; written && done < mail.size();) {
    const ssize_t count = ::write(fd, mail.data() + done, mail.size() - done);
    if (count < 0 && errno == EINTR) continue;
    written = count > 0;
    if (written) done += static_cast<std::size_t>(count);
  }
  // close stands first so that it runs even after a failed write. An error it reports counts too,
  // since some file systems tell of lost data only then.
  written = ::close(fd) == 0 && written;
  if (!written) {
    std::filesystem::remove(file);
    throw std::runtime_error("cannot write " + file.string());
  }
}

// Makes a second password that waits beside the old one until login() sees it used. As in login,
// the lock is let go for the hashing, and the spacing is checked after it, in the transaction that
// records the reset, so two requests at once cannot both pass.
ServiceReply WebService::resetPassword(const json& request) {
  const std::string email = lowerAscii(nonEmptyString(request, "email"));
  std::optional<AccountRow> account;
  {
    const std::lock_guard lock(_mutex);
    account = _store.accountByEmail(email);
    if (!account) return codeReply(ResponseCode::UNKNOWN_ACCOUNT);
  }
  const std::string password = newPassword();
  const PasswordHash hash = _hasher.hash(password);
  const std::lock_guard lock(_mutex);
  return _store.transaction([&] {
    const std::int64_t now = _clock.epochMs();
    // one mail a minute at most: nobody fills the outbox or the owner's mailbox
    const auto last = _store.lastPasswordResetMs(email);
    // With a spacing of 60000 ms, a request 59999 ms after the last reset is refused and one after
    // 60000 ms goes through. The first for an address has no last time and passes.
    if (last && now - *last < _limits.passwordResetSpacingMs) return codeReply(ResponseCode::TRY_LATER);
    _store.setPendingReset(account->id, {hash, now, now + _limits.passwordResetLifetimeMs});
    _store.recordPasswordReset(email, account->id, now);
    // last, so that a mail that cannot be written leaves nothing pending
    writeResetMail(email, password);
    return codeReply(ResponseCode::OK);
  });
}

// Merges the client's changes into the stored totals and returns the result. The changes are
// parsed before the transaction, so a malformed "progress" is refused without touching the store.
ServiceReply WebService::sync(const json& request) {
  const std::string accountId = requiredString(request, "accountID");
  const auto progress = request.find("progress");
  if (progress == request.end()) throw MalformedRequest("progress is missing");
  std::string why;
  const auto changes = ProgressTotals::parseChanges(*progress, &why);
  if (!changes) throw MalformedRequest(why);

  return _store.transaction([&] {
    if (accountId.empty() || !_store.accountExists(accountId))
      return codeReply(ResponseCode::UNKNOWN_ACCOUNT);
    // Kept unmerged beside `totals`, because saveProgress gets it as the earlier state. nullptr in
    // its place stands for an account with nothing saved yet.
    const ProgressTotals before = _store.progress(accountId);
    ProgressTotals totals = before;
    totals.merge(*changes);
    // a fresh account has no rows yet: write them all once
    _store.saveProgress(accountId, totals, _store.hasProgress(accountId) ? &before : nullptr);
    ordered_json reply;
    reply["responseCode"] = ResponseCode::OK;
    reply["progress"] = totals.progressJson();
    reply["missionLevels"] = totals.missionLevelsJson();
    return jsonReply(reply);
  });
}

// Serves both "register" and "deregister". The same members are checked for either, before the
// transaction, so a deregistration with a malformed "ispro" is refused as well.
ServiceReply WebService::registerDevice(const json& request) {
  const std::string action = requiredString(request, "action");
  if (action != "register" && action != "deregister") throw MalformedRequest("unknown action");
  DeviceRow device;
  device.accountId = nonEmptyString(request, "account");
  device.device = nonEmptyString(request, "device");
  device.player = optionalString(request, "player");
  device.os = optionalString(request, "os");
  device.version = optionalString(request, "version");
  device.locale = optionalString(request, "locale");
  // An absent or null token leaves the member as DeviceRow initialises it, whereas optionalString
  // would assign an empty text.
  if (const auto token = request.find("token"); token != request.end() && !token->is_null()) {
    if (!token->is_string()) throw MalformedRequest("token is not a text");
    device.token = token->get<std::string>();
  }
  // Takes a boolean or a number: true and 2.5 give 1, false and 0 give 0. A text such as "1" is
  // refused, and an absent or null member leaves the row's initial value.
  if (const auto isPro = request.find("ispro"); isPro != request.end() && !isPro->is_null()) {
    if (isPro->is_boolean()) {
      device.isPro = isPro->get<bool>() ? 1 : 0;
    } else if (isPro->is_number()) {
      device.isPro = isPro->get<double>() != 0 ? 1 : 0;
    } else {
      throw MalformedRequest("ispro is not a number");
    }
  }

  return _store.transaction([&] {
    if (!_store.accountExists(device.accountId)) return codeReply(ResponseCode::UNKNOWN_ACCOUNT);
    const std::int64_t now = _clock.epochMs();
    if (action == "register") {
      // a device stays with the account that registered it until that account
      // lets it go; a backend player goes to the account that proves it owns it
      const auto known = _store.device(device.device);
      // Registering again from the same account passes here and goes on to renew the entry.
      if (known && known->accountId != device.accountId) return codeReply(ResponseCode::TAKEN);
      std::optional<PlayerIdentity> identity;
      // A device may register without a player. If it names one, the proof is checked before
      // anything is written.
      if (!device.player.empty()) {
        identity = provenPlayer(request, device.player);
        if (!identity) return codeReply(ResponseCode::PROOF_REQUIRED);
      }
      if (!_store.registerDevice(device, now)) return codeReply(ResponseCode::TAKEN);
      // Bound only after the device was accepted, and under the name from the token rather than
      // one from the request.
      if (identity) _store.bindPlayer(identity->player, device.accountId, identity->name, now);
    } else if (const auto known = _store.device(device.device);
               known && known->accountId == device.accountId) {
      // only the account a device is registered to takes it off
      _store.deregisterDevice(device.device);
    }
    // Deregistering a device that is unknown or belongs to another account also ends here: the
    // answer is OK and nothing has changed.
    return codeReply(ResponseCode::OK);
  });
}

// Checks that the request's "playerToken" vouches for `player` at the present time. Any failure
// gives nullopt, so callers cannot tell a missing token from a bad one and answer PROOF_REQUIRED
// for both.
std::optional<PlayerIdentity> WebService::provenPlayer(const json& request, const std::string& player) const {
  const auto token = request.find("playerToken");
  if (token == request.end() || !token->is_string()) return std::nullopt;
  auto identity = IdentityToken::verify(_identitySecret, token->get<std::string>(), _clock.epochMs());
  // A valid token is not enough: one issued for "p1" proves nothing for a request that claims
  // "p2".
  if (!identity || identity->player != player) return std::nullopt;
  return identity;
}

// Checks the message's form first, then, in the transaction, the account, the sender's proof, the
// receiver and the quota in that order. What passes is kept as a push for the receiver, and chat
// also as a message in the conversation.
ServiceReply WebService::sendMessage(const json& request) {
  const std::string player = nonEmptyString(request, "player");
  const std::string account = nonEmptyString(request, "account");
  // "playerName" is the sender's claim; the name pushed is the proven one
  const std::string typeName = requiredString(request, "type");
  const std::string receiver = nonEmptyString(request, "receiver");
  const auto kind = std::find_if(MESSAGE_TYPES.begin(), MESSAGE_TYPES.end(),
                                 [&](const auto& entry) { return typeName == entry.first; });
  if (kind == MESSAGE_TYPES.end()) throw MalformedRequest("unknown message type");
  const int type = kind->second;
  const auto payload = request.find("payload");
  if (payload == request.end()) throw MalformedRequest("payload is missing");
  const PayloadShape* shape = nullptr;
  if (type == CHAT) {
    if (!payload->is_string()) throw MalformedRequest("a chat's payload is its text");
    // The limit is in characters, not bytes, and a text of exactly that length still passes.
    if (characterCount(payload->get_ref<const std::string&>()) > _limits.maxChatCharacters)
      throw MalformedRequest("the chat is too long");
  } else {
    if (!payload->is_object()) throw MalformedRequest("payload does not suit the message type");
    shape = &*std::find_if(PAYLOAD_SHAPES.begin(), PAYLOAD_SHAPES.end(),
                           [&](const PayloadShape& entry) { return entry.type == type; });
    // Refuses members beyond the kind's own, but does not ask for missing ones: for a challenge
    // {"mode": 1} passes, while {"mode": 1, "stake": 5} does not.
    for (const auto& [key, value] : payload->items()) {
      const bool known = std::any_of(shape->members.begin(), shape->members.end(),
                                     [&name = key](const char* member) { return member && name == member; });
      if (!known) throw MalformedRequest("payload has a member its kind has not: " + key);
      if (value.is_structured()) throw MalformedRequest("payload members are plain values");
      if (value.is_string() &&
          characterCount(value.get_ref<const std::string&>()) > _limits.maxPayloadTextCharacters)
        throw MalformedRequest("payload text is too long");
    }
  }

  return _store.transaction([&] {
    if (!_store.accountExists(account)) return codeReply(ResponseCode::UNKNOWN_ACCOUNT);
    const auto identity = provenPlayer(request, player);
    if (!identity) return codeReply(ResponseCode::PROOF_REQUIRED);
    const std::int64_t now = _clock.epochMs();
    _store.bindPlayer(identity->player, account, identity->name, now);
    const auto to = resolveParty(receiver);
    if (!to) return codeReply(ResponseCode::UNKNOWN_ACCOUNT);
    const std::string& senderName = identity->name;
    // A copy, since the request is const. Chat starts from an empty object because its payload is
    // a bare text. The sender's members are written after the copy, so they replace whatever the
    // client put there.
    json push = type == CHAT ? json::object() : *payload;
    if (shape && shape->senderName) push[shape->senderName] = senderName;
    if (shape && shape->senderPlayer) push[shape->senderPlayer] = identity->player;
    push["messagetype"] = type;
    // The receiver can send this handle back as "receiver" or "sender", and resolveParty finds the
    // account again.
    push["sender"] = handleOf(account);
    push["senderid"] = identity->player;
    push["sendername"] = senderName;
    if (type != CHAT) push["contentText"] = pushText(type, senderName);
    std::string text;
    if (type == CHAT) {
      text = payload->get<std::string>();
      push["text"] = text;
    }
    const std::string pushed = push.dump(-1, ' ', false, json::error_handler_t::replace);
    // Chat text counts twice, as it is kept both in the message and within the push: a text of 5
    // bytes in a push of 120 costs 125. For other kinds `text` is empty and only the push counts.
    const auto bytes = static_cast<std::int64_t>(text.size() + pushed.size());
    // The quota is the sender's, not the receiver's, and a message that fills it exactly still
    // passes.
    if (_store.storageUsed(account) + bytes > _limits.accountQuotaBytes)
      return codeReply(ResponseCode::QUOTA_EXCEEDED);
    _store.addStorageUse(account, bytes);
    // chat also stays in the receiver's threads
    if (type == CHAT)
      _store.insertMessage(
          {account, identity->player, senderName, to->account, CHAT, text, std::nullopt, now, false});
    // no push service here: the push that would go out is kept
    _store.insertPush(to->account, to->player, pushed, now);
    return codeReply(ResponseCode::OK);
  });
}

// Lists conversations and hands over waiting pushes in one reply. Both share one size budget, and
// the conversations come first, so pushes get the room that is left.
ServiceReply WebService::threads(const json& request) {
  const std::string accountId = requiredString(request, "accountID");
  ordered_json reply;
  reply["responseCode"] = ResponseCode::OK;
  // Set before the logged-out return below, so that reply has an empty "threads" list; it carries
  // no "pushes" member.
  reply["threads"] = ordered_json::array();
  // the client asks also while logged out; there is nothing to list then
  if (accountId.empty()) return jsonReply(reply);
  return _store.transaction([&] {
    if (!_store.accountExists(accountId)) return codeReply(ResponseCode::UNKNOWN_ACCOUNT);
    // the latest conversations and the oldest pushes, as many as fit the reply
    std::size_t size = REPLY_FRAME_BYTES;
    for (const ThreadRow& row : _store.threads(accountId, _limits.threadsPerList)) {
      ordered_json thread;
      thread["receiver"] = accountId;
      // the other party's account id is its credential: it goes out only as a handle
      thread["sender"] = handleOf(row.other);
      thread["senderid"] = row.otherPlayer;
      thread["sendername"] = row.otherName;
      thread["nummessages"] = row.messages;
      // the client shows "nummessages" minus "unread" as its badge, so this member
      // carries the messages already read
      thread["unread"] = row.messages - row.unread;
      // The extra 1 is the comma between entries. Starting from 256, an entry of 150 bytes brings
      // the size to 407, and an entry that reaches the budget exactly still goes in.
      const std::size_t more = dumpedSize(thread) + 1;
      if (size + more > _limits.replyBudgetBytes) break;
      size += more;
      reply["threads"].push_back(std::move(thread));
    }
    // no push service here: a device that asks for its threads gets the pushes
    // that would have reached it; one counts delivered only once it is in a
    // reply that fits, and the rest follow with the next retrieval
    reply["pushes"] = ordered_json::array();
    // Holds the ids to mark after the loop: pushes placed in the reply and those that could not be
    // parsed. The ones cut off by the budget are not in it.
    std::vector<std::int64_t> delivered;
    for (const PushRow& row : _store.undeliveredPushes(accountId, _limits.pushesPerRetrieval)) {
      // With exceptions off, a payload that is not JSON comes back as a discarded value, so one
      // bad row does not fail the whole request.
      ordered_json push = ordered_json::parse(row.payload, nullptr, false);
      if (push.is_discarded()) {
        delivered.push_back(row.id);  // unreadable: nobody will ever read it
        continue;
      }
      const std::size_t more = dumpedSize(push) + 1;
      // Stops at the first push that does not fit instead of trying smaller ones after it, which
      // keeps them in order.
      if (size + more > _limits.replyBudgetBytes) break;
      size += more;
      delivered.push_back(row.id);
      reply["pushes"].push_back(std::move(push));
    }
    _store.markPushesDelivered(delivered);
    return jsonReply(reply);
  });
}

// Returns one page of a conversation, limited by both a message count and a size. Without "before"
// it is the latest page, and only that one marks the conversation read.
ServiceReply WebService::thread(const json& request) {
  // "receiver" is the reader's own account id; "sender" the other party as the
  // thread list named it; "before" the page, as the last reply's "more" named it
  const std::string sender = nonEmptyString(request, "sender");
  const std::string receiver = nonEmptyString(request, "receiver");
  std::optional<std::int64_t> before;
  if (const std::string page = optionalString(request, "before"); !page.empty()) {
    before = parseInteger(page);
    if (!before) throw MalformedRequest("before does not name a page");
  }
  return _store.transaction([&] {
    if (!_store.accountExists(receiver)) return codeReply(ResponseCode::UNKNOWN_ACCOUNT);
    const auto other = resolveParty(sender);
    if (!other) return codeReply(ResponseCode::UNKNOWN_ACCOUNT);
    const std::string otherHandle = handleOf(other->account);
    // Puts the handle in place of the other party's account id, while the reader's own id goes out
    // unchanged.
    const auto shown = [&](const std::string& account) {
      return account == receiver ? receiver : otherHandle;
    };
    ordered_json reply;
    reply["responseCode"] = ResponseCode::OK;
    reply["messages"] = ordered_json::array();
    // one more than a page: whether an older page follows
    const auto rows = _store.loadThreadPage(other->account, receiver, before, _limits.messagesPerPage + 1);
    std::size_t size = REPLY_FRAME_BYTES;
    // The id of the last message put on the page, which is the oldest only as long as
    // loadThreadPage gives the newest first. It also tells whether the page holds anything yet.
    std::optional<std::int64_t> oldestShown;
    bool full = false;
    for (const MessageRow& message : rows) {
      // With 50 messages a page, 51 are asked for. The 51st is never shown; reaching it proves
      // that an older page exists.
      if (reply["messages"].size() == _limits.messagesPerPage) {
        full = true;
        break;
      }
      ordered_json item;
      item["sender"] = shown(message.senderAccount);
      item["receiver"] = shown(message.receiverAccount);
      item["senderid"] = message.senderPlayer;
      item["type"] = message.type;
      item["text"] = message.text;
      item["timestamp"] = timestampText(message.timestampMs);
      // Absent data and data that is not valid JSON both go out as null, so the member is present
      // either way.
      ordered_json data = message.data ? ordered_json::parse(*message.data, nullptr, false) : ordered_json();
      item["data"] = data.is_discarded() ? ordered_json() : std::move(data);
      // The rows were loaded before markThreadRead runs below, so a message read for the first
      // time still shows 0 here.
      item["readflag"] = message.read ? 1 : 0;
      const std::size_t more = dumpedSize(item) + 1;
      // a page holds one message at least, so that every page moves on
      if (oldestShown && size + more > _limits.replyBudgetBytes) {
        full = true;
        break;
      }
      size += more;
      oldestShown = message.id;
      reply["messages"].push_back(std::move(item));
    }
    // Left out when nothing older follows, which tells the client to stop. If the last message
    // shown has id 41, "more" is "41" and comes back as "before" for the next page.
    if (full && oldestShown) reply["more"] = std::to_string(*oldestShown);
    // the reader opened the conversation: what the other party sent is read
    if (!before) _store.markThreadRead(other->account, receiver);
    return jsonReply(reply);
  });
}

// Takes in the scores a device has gathered, then answers with the world and weekly lists and the
// records the batch set. The whole request is parsed before the transaction, so one bad score
// refuses the batch with nothing stored.
ServiceReply WebService::loadHighscores(const std::string& request) {
  pugi::xml_document document;
  const pugi::xml_node data = parseData(document, request);
  const RequestInfo info = readInfo(data);
  std::vector<ScoreRow> scores;
  // Without a "scores" element the loop runs over nothing, and the request just fetches the lists.
  for (const pugi::xml_node score : data.child("scores").children("score"))
    scores.push_back(readScore(score, info));

  return _store.transaction([&] {
    const std::int64_t now = _clock.epochMs();
    // Worked out once from the same `now`, so inserts and look-ups agree on the week even if it
    // changes while the request runs.
    const std::int64_t week = WeekUtil::weekStartMs(now);
    std::vector<SlotKey> newWorld;
    std::vector<SlotKey> newWeekly;
    for (const ScoreRow& score : scores) {
      // Both bests are read before the insert; afterwards the score could be compared with itself
      // and would never count as new.
      const auto world = _store.bestScore(score.slot, std::nullopt);
      const auto weekly = _store.bestScore(score.slot, week);
      if (!_store.insertScore(score, now, week)) continue;  // sent before: not new again
      // A tie is no record, and neither is a first score of 0 points. With a world best of 500 and
      // a weekly best of 300, a score of 400 enters only the weekly list. Two rising scores in one
      // slot can list it twice.
      if (score.points > (world ? world->points : 0)) newWorld.push_back(score.slot);
      if (score.points > (weekly ? weekly->points : 0)) newWeekly.push_back(score.slot);
    }
    pugi::xml_document out;
    pugi::xml_node root = out.append_child("highscores");
    // Read after the inserts, so the lists already include the scores just sent.
    appendEntries(root.append_child("world"), _store.bestScores(std::nullopt), info.uuid);
    appendEntries(root.append_child("weekly"), _store.bestScores(week), info.uuid);
    appendSlots(root.append_child("newworldrecords"), newWorld);
    appendSlots(root.append_child("newweeklyrecords"), newWeekly);
    appendSlots(root.append_child("unredeemed"), _store.takeUnredeemedWeeklyRecords(info.uuid, week, now));
    return xmlReply(out);
  });
}

// Stores a single score and answers with the records of its slot only, where loadHighscores
// returns whole lists.
ServiceReply WebService::submitHighscore(const std::string& request) {
  pugi::xml_document document;
  const pugi::xml_node data = parseData(document, request);
  const RequestInfo info = readInfo(data);
  const pugi::xml_node node = data.child("score");
  if (!node) throw MalformedRequest("score is missing");
  const ScoreRow score = readScore(node, info);

  return _store.transaction([&] {
    const std::int64_t now = _clock.epochMs();
    const std::int64_t week = WeekUtil::weekStartMs(now);
    const auto worldBefore = _store.bestScore(score.slot, std::nullopt);
    const auto weeklyBefore = _store.bestScore(score.slot, week);
    // False for a score sent before. The reply still shows the current records then, but names no
    // new ones.
    const bool inserted = _store.insertScore(score, now, week);

    pugi::xml_document out;
    pugi::xml_node root = out.append_child("highscore");
    pugi::xml_node world = root.append_child("worldrecord");
    appendSlot(world, score.slot);
    // Looked up anew after the insert, so a score that has just set the record appears here as its
    // holder.
    appendRecord(world, _store.bestScore(score.slot, std::nullopt), info.uuid);
    appendRecord(root.append_child("weeklyrecord"), _store.bestScore(score.slot, week), info.uuid);
    // Both elements are made even when no record was set, so the client finds them empty rather
    // than missing.
    pugi::xml_node newWorld = root.append_child("newworldrecords");
    pugi::xml_node newWeekly = root.append_child("newweeklyrecords");
    if (inserted && score.points > (worldBefore ? worldBefore->points : 0))
      appendSlot(newWorld.append_child("entry"), score.slot);
    if (inserted && score.points > (weeklyBefore ? weeklyBefore->points : 0)) {
      appendSlot(newWeekly.append_child("entry"), score.slot);
    }
    return xmlReply(out);
  });
}

}  // namespace tessilon::tools::webservice
