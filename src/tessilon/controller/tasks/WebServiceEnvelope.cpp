/*
 * Sends enciphered text to a web service and deciphers the answer, with a JSON layer on top. A
 * JSON post turns its Body into text, passes it to the text post, and the reply travels back
 * through the same two layers in reverse. Outcomes reach the caller through the callback, as a
 * status with either content or an error, so cipher, transport and parsing failures can be told
 * apart. The HTTP client and the timeout are process-wide state shared by all requests, and
 * pollFrom lets an event loop drive whichever client is installed.
 */
#include "tessilon/controller/tasks/WebServiceEnvelope.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/net/HttpClient.h"
#include "platform/runtime/EventLoop.h"
#include "tessilon/util/CryptUtil.h"

namespace tessilon {

namespace {

using platform::mvc::Body;
using platform::mvc::BodyList;
using platform::mvc::BodyMap;

// A function-local static is built on first use, so other static initialisers may call this in any
// order. It is returned by reference because the setter and the lazy getter must both replace the
// same pointer.
std::shared_ptr<platform::net::IHttpClient>& installedClient() {
  static std::shared_ptr<platform::net::IHttpClient> client;
  return client;
}

long& timeout() {
  static long value = WebServiceEnvelope::DEFAULT_TIMEOUT_MS;
  return value;
}

// Recurses through lists and maps. A whole-valued double is written as an integer, so 3.0 leaves
// as 3 while 2.5 stays 2.5; a receiver cannot tell whether the 3 was an int or a double here.
nlohmann::json toJsonValue(const Body& value) {
  if (value.isBool()) return value.asBool();
  if (value.isInt()) return value.asInt();
  if (value.isDouble()) {
    const double number = value.asDouble();
    // JSON has no notation for NaN or infinity, so these become null.
    if (!std::isfinite(number)) return nullptr;
    // counters and milliseconds travel as integers; only fractions stay reals
    if (number == std::trunc(number) && std::fabs(number) < 9.0e15) return static_cast<std::int64_t>(number);
    return number;
  }
  if (value.isString()) return value.asString();
  if (auto list = value.list()) {
    nlohmann::json array = nlohmann::json::array();
    for (const Body& item : *list) array.push_back(toJsonValue(item));
    return array;
  }
  if (auto map = value.map()) {
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [key, item] : *map) object[key] = toJsonValue(item);
    return object;
  }
  // A body that holds none of the kinds above, such as an empty one, is written as null.
  return nullptr;
}

// The reverse of toJsonValue, though not an exact one: integers come back as int when they fit and
// as double otherwise. A millisecond time such as 1500000000000 exceeds the int range and
// therefore arrives as a double, exact only up to 2^53.
Body fromJsonValue(const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::boolean:
      return Body(value.get<bool>());
    case nlohmann::json::value_t::number_integer: {
      const auto number = value.get<std::int64_t>();
      if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max())
        return Body(static_cast<int>(number));
      return Body(static_cast<double>(number));
    }
    // The parser gives non-negative integers this type and keeps number_integer for negative ones,
    // so an ordinary 5 passes here and -5 above. Both branches are needed.
    case nlohmann::json::value_t::number_unsigned: {
      const auto number = value.get<std::uint64_t>();
      if (number <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
        return Body(static_cast<int>(number));
      return Body(static_cast<double>(number));
    }
    case nlohmann::json::value_t::number_float:
      return Body(value.get<double>());
    case nlohmann::json::value_t::string:
      return Body(value.get<std::string>());
    case nlohmann::json::value_t::array: {
      BodyList list;
      list.reserve(value.size());
      for (const auto& item : value) list.push_back(fromJsonValue(item));
      return Body(std::move(list));
    }
    case nlohmann::json::value_t::object: {
      BodyMap map;
      for (const auto& [key, item] : value.items()) map[key] = fromJsonValue(item);
      return Body(std::move(map));
    }
    // JSON null ends here and becomes an empty Body.
    default:
      return Body();
  }
}

}  // namespace

// Passing null drops the installed client; the next httpClient() call then makes a default one.
void WebServiceEnvelope::setHttpClient(std::shared_ptr<platform::net::IHttpClient> client) {
  installedClient() = std::move(client);
}

// Do not keep the reference: setHttpClient() may release the client it refers to.
platform::net::IHttpClient& WebServiceEnvelope::httpClient() {
  if (!installedClient()) installedClient() = std::make_shared<platform::net::HttpClient>();
  return *installedClient();
}

std::uint64_t WebServiceEnvelope::pollFrom(platform::runtime::EventLoop& loop) {
  // looked up on each step: a client installed later is polled too
  return loop.addPoller([] { httpClient().poll(); });
}

// Zero or a negative value restores the default. The value is copied into each request as it is
// built, so a change affects later requests only.
void WebServiceEnvelope::setTimeoutMs(long timeoutMs) {
  timeout() = timeoutMs > 0 ? timeoutMs : DEFAULT_TIMEOUT_MS;
}

long WebServiceEnvelope::timeoutMs() { return timeout(); }

void WebServiceEnvelope::postText(const std::string& url, const std::string& contentType,
                                  const std::string& plainText, TextCallback callback) {
  auto body = CryptUtil::encrypt(plainText);
  if (!body) {
    // nothing leaves the device in the clear; without a cipher there is no call
    TextReply reply;
    reply.status = Status::TRANSPORT_FAILURE;
    reply.error = "request not enciphered: " + body.error();
    // On this path the callback runs before postText returns, so callers must have their state
    // ready before they call.
    callback(reply);
    return;
  }
  platform::net::HttpRequest request;
  request.method = "POST";
  request.url = url;
  request.headers = {{"Content-Type", contentType}};
  request.body = std::move(*body);
  request.timeoutMs = timeout();
  httpClient().send(
      std::move(request), [callback = std::move(callback)](const platform::net::HttpResult& result) {
        TextReply reply;
        // Only this branch sets errorId. A deciphered reply leaves the status at TextReply's
        // default, which postJson compares with REPLY before it parses.
        if (result.error.kind != platform::net::TransportErrorKind::None) {
          reply.status = Status::TRANSPORT_FAILURE;
          reply.errorId = static_cast<int>(result.error.kind);
          reply.error = std::string(platform::net::toString(result.error.kind)) + ": " + result.error.message;
        } else if (auto plain = CryptUtil::decrypt(result.body)) {
          reply.text = std::move(*plain);
        } else {
          reply.status = Status::UNREADABLE;
          reply.error = "reply not deciphered: " + plain.error();
        }
        callback(reply);
      });
}

void WebServiceEnvelope::postJson(const std::string& url, const std::string& contentType, const Body& request,
                                  JsonCallback callback) {
  // Failures of the text layer are passed on unchanged; only a real reply is parsed, and text that
  // is not JSON turns it into UNREADABLE.
  postText(url, contentType, toJson(request), [callback = std::move(callback)](const TextReply& text) {
    JsonReply reply;
    reply.status = text.status;
    reply.errorId = text.errorId;
    reply.error = text.error;
    if (text.status == Status::REPLY) {
      if (auto parsed = fromJson(text.text)) {
        reply.value = std::move(*parsed);
      } else {
        reply.status = Status::UNREADABLE;
        reply.error = "reply is not JSON";
      }
    }
    callback(reply);
  });
}

std::string WebServiceEnvelope::toJson(const Body& value) {
  // texts that are not UTF-8 are replaced rather than thrown on
  return toJsonValue(value).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<Body> WebServiceEnvelope::fromJson(const std::string& text) {
  // The false turns exceptions off, so bad text gives a discarded value and then nullopt. The
  // valid text "null" is different: it yields an empty Body.
  auto parsed = nlohmann::json::parse(text, nullptr, false);
  if (parsed.is_discarded()) return std::nullopt;
  return fromJsonValue(parsed);
}

}  // namespace tessilon
