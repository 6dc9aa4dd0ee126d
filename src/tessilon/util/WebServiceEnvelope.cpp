#include "tessilon/util/WebServiceEnvelope.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "platform/backend/BodyJson.h"
#include "platform/net/HttpClient.h"
#include "platform/runtime/EventLoop.h"
#include "tessilon/util/CryptUtil.h"

namespace tessilon {

namespace {

using platform::mvc::Body;
using platform::mvc::BodyList;
using platform::mvc::BodyMap;

struct Transport {
  std::shared_ptr<platform::net::IHttpClient> client;
  long timeout = WebServiceEnvelope::DEFAULT_TIMEOUT_MS;
};

constinit platform::runtime::ServiceSlot<Transport> transport("the web services' HTTP client");

std::shared_ptr<platform::net::IHttpClient>& installedClient() { return transport.get().client; }

long& timeout() { return transport.get().timeout; }

Body fromJsonNumber(std::int64_t number) {
  if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max())
    return Body(static_cast<int>(number));
  return Body(static_cast<double>(number));
}

// Builds the body as the parser reads, with a stack of its own rather than the
// call stack, and stops the parse at the first container nested too deep.
class BodyBuilder final : public nlohmann::json_sax<nlohmann::json> {
 public:
  explicit BodyBuilder(int maxDepth) : _maxDepth(maxDepth) {}

  [[nodiscard]] std::optional<Body> take() { return std::move(_root); }

  bool null() override { return add(Body()); }
  bool boolean(bool value) override { return add(Body(value)); }
  bool number_integer(number_integer_t value) override { return add(fromJsonNumber(value)); }
  bool number_unsigned(number_unsigned_t value) override {
    if (value <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
      return add(Body(static_cast<int>(value)));
    return add(Body(static_cast<double>(value)));
  }
  bool number_float(number_float_t value, const string_t&) override { return add(Body(value)); }
  bool string(string_t& value) override { return add(Body(std::move(value))); }
  bool binary(binary_t&) override { return false; }  // not in JSON text
  bool start_object(std::size_t) override { return open(true); }
  bool key(string_t& value) override {
    _open.back().key = std::move(value);
    return true;
  }
  bool end_object() override { return close(); }
  bool start_array(std::size_t) override { return open(false); }
  bool end_array() override { return close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    return false;
  }

 private:
  struct Open {
    bool isMap = false;
    BodyList list;
    BodyMap map;
    std::string key;  ///< of the member whose value comes next
  };

  bool add(Body value) {
    if (_open.empty()) {
      _root = std::move(value);
    } else if (Open& top = _open.back(); top.isMap) {
      top.map[std::move(top.key)] = std::move(value);  // a repeated name keeps the last value
    } else {
      top.list.push_back(std::move(value));
    }
    return true;
  }
  bool open(bool isMap) {
    if (static_cast<int>(_open.size()) >= _maxDepth) return false;
    _open.emplace_back();
    _open.back().isMap = isMap;
    return true;
  }
  bool close() {
    Open done = std::move(_open.back());
    _open.pop_back();
    return add(done.isMap ? Body(std::move(done.map)) : Body(std::move(done.list)));
  }

  int _maxDepth;
  std::vector<Open> _open;    ///< the containers not closed yet, outermost first
  std::optional<Body> _root;  ///< set when the outermost value is complete
};

}  // namespace

platform::runtime::ServiceScope WebServiceEnvelope::holdHttpClient() { return transport.open(); }

void WebServiceEnvelope::setHttpClient(std::shared_ptr<platform::net::IHttpClient> client) {
  installedClient() = std::move(client);
}

std::shared_ptr<platform::net::IHttpClient> WebServiceEnvelope::sharedHttpClient() {
  (void)httpClient();
  return installedClient();
}

platform::net::IHttpClient& WebServiceEnvelope::httpClient() {
  if (!installedClient()) installedClient() = std::make_shared<platform::net::HttpClient>();
  return *installedClient();
}

std::uint64_t WebServiceEnvelope::pollFrom(platform::runtime::EventLoop& loop) {
  // looked up on each step: a client installed later is polled too
  // While requests are under way the loop wakes this often even when nothing else is due,
  // so replies arrive promptly; otherwise the poller waits for whatever wakes the loop.
  constexpr std::int64_t BUSY_POLL_MS = 10;
  return loop.addPoller([] { httpClient().poll(); },
                        [] { return httpClient().busy() ? BUSY_POLL_MS : std::int64_t{-1}; });
}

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
  return platform::backend::BodyJson::dump(platform::backend::BodyJson::toJson(value));
}

std::optional<Body> WebServiceEnvelope::fromJson(const std::string& text) {
  BodyBuilder builder(MAX_JSON_DEPTH);
  if (!nlohmann::json::sax_parse(text, &builder)) return std::nullopt;
  return builder.take();
}

}  // namespace tessilon
