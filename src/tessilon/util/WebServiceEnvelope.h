#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/mvc/Body.h"
#include "platform/net/IHttpClient.h"
#include "platform/runtime/ServiceSlot.h"

namespace tessilon::platform::runtime {
class EventLoop;
}

namespace tessilon {

/// The one form of every call to the maker's web services: the request text
/// (JSON, or XML for the high-score services) as UTF-8, enciphered with CryptUtil
/// and sent as Base64 in the body of a POST with the given content type; the
/// reply body is Base64 of the enciphered reply text.
///
/// Every post is answered exactly once, on the thread that polls the HTTP client:
/// by the deciphered reply, by a transport failure (no answer, the time-out
/// included), or as unreadable (a body that does not decipher or parse). The HTTP
/// status is not looked at: what counts is whether the body reads.
class WebServiceEnvelope {
 public:
  static constexpr long DEFAULT_TIMEOUT_MS = 20000;
  /// Objects and arrays nested deeper than this make a reply unreadable.
  static constexpr int MAX_JSON_DEPTH = 64;

  enum class Status {
    REPLY,              ///< the body deciphered (and, for JSON, parsed)
    TRANSPORT_FAILURE,  ///< no answer
    UNREADABLE,         ///< an answer that does not decipher or parse
  };
  struct TextReply {
    Status status = Status::REPLY;
    std::string text;   ///< the deciphered reply
    int errorId = 0;    ///< the transport error's kind, as a number
    std::string error;  ///< for logs
  };
  struct JsonReply {
    Status status = Status::REPLY;
    platform::mvc::Body value;  ///< the parsed reply (a map for a JSON object)
    int errorId = 0;
    std::string error;
  };
  using TextCallback = std::function<void(const TextReply&)>;
  using JsonCallback = std::function<void(const JsonReply&)>;

  // posting
  static void postText(const std::string& url, const std::string& contentType, const std::string& plainText,
                       TextCallback callback);
  /// The request body is written as JSON (see toJson); the reply parsed into a body.
  static void postJson(const std::string& url, const std::string& contentType,
                       const platform::mvc::Body& request, JsonCallback callback);

  // JSON and bodies
  /// Maps to objects, lists to arrays; whole doubles are written as integers; none,
  /// records and numbers that are not finite as null.
  [[nodiscard]] static std::string toJson(const platform::mvc::Body& value);
  /// Objects to maps, arrays to lists, integers that fit 32 bits to ints, other
  /// numbers to doubles; none when the text is not JSON or nests deeper than
  /// MAX_JSON_DEPTH.
  [[nodiscard]] static std::optional<platform::mvc::Body> fromJson(const std::string& text);

  // transport; the application installs the client once and polls it from the loop
  static void setHttpClient(std::shared_ptr<platform::net::IHttpClient> client);
  /// The client and timeout of one game lifetime (the real client on first use, the
  /// default timeout), until the scope goes.
  [[nodiscard]] static platform::runtime::ServiceScope holdHttpClient();
  /// The installed client; a libcurl client is made on first use when none is.
  [[nodiscard]] static platform::net::IHttpClient& httpClient();
  /// The same client as a shared pointer, for services that keep it (the game backend).
  [[nodiscard]] static std::shared_ptr<platform::net::IHttpClient> sharedHttpClient();
  /// Polls the installed client on every step of the loop, so replies arrive as
  /// loop callbacks; the application calls it once. Returns the poller's id.
  static std::uint64_t pollFrom(platform::runtime::EventLoop& loop);
  /// How long a request may take before it fails as a time-out.
  static void setTimeoutMs(long timeoutMs);
  [[nodiscard]] static long timeoutMs();
};

}  // namespace tessilon
