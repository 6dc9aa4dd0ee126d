#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "platform/net/DeliveryQueue.h"

namespace tessilon::platform::net {

namespace {

// One transfer under way; owns its easy handle, which must leave the multi
// handle before it is destroyed.
struct Transfer {
  RequestId id = 0;
  HttpRequest request;  ///< kept alive: curl reads the body and URL from here
  HttpCallback callback;
  CURL* easy = nullptr;
  curl_slist* headerList = nullptr;
  HttpResult result;
  std::size_t received = 0;  ///< header and body bytes so far
  bool tooLarge = false;     ///< the reply went past request.maxReplyBytes
  char errorBuffer[CURL_ERROR_SIZE] = {};

  // Counts bytes of the reply; false (and the transfer is to stop) past the limit.
  bool take(std::size_t bytes) {
    if (bytes > request.maxReplyBytes - received) {
      tooLarge = true;
      return false;
    }
    received += bytes;
    return true;
  }

  Transfer() = default;
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;
  ~Transfer() {
    if (easy != nullptr) curl_easy_cleanup(easy);
    curl_slist_free_all(headerList);
  }
};

// RFC 9110 token characters: what a method or a header name may be made of.
bool isToken(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    const bool alnum = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!alnum && std::string_view("!#$%&'*+-.^_`|~").find(c) == std::string_view::npos) return false;
  }
  return true;
}

// Why the request cannot be sent as given, or nothing. A CR or LF would let a
// value start a header line of its own.
std::optional<std::string> invalidReason(const HttpRequest& request) {
  if (!isToken(request.method)) return "invalid request method";
  for (const auto& [name, value] : request.headers) {
    if (!isToken(name)) return "invalid header name \"" + name + "\"";
    if (value.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos) {
      return "invalid value of header \"" + name + "\"";
    }
  }
  return std::nullopt;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

std::string_view trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// Returning less than given makes curl stop the transfer with a write error.
std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  if (!t->take(size * count)) return 0;
  t->result.body.append(data, size * count);
  return size * count;
}

// Called once per header line, status lines included; a new status line (after
// a 1xx answer) starts a new set of headers.
std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  if (!t->take(size * count)) return 0;
  auto& headers = t->result.headers;
  const std::string_view line(data, size * count);
  if (line.starts_with("HTTP/")) {
    headers.clear();
  } else if (const auto colon = line.find(':'); colon != std::string_view::npos) {
    headers.emplace_back(std::string(trim(line.substr(0, colon))), std::string(trim(line.substr(colon + 1))));
  }
  return size * count;
}

TransportErrorKind kindOf(CURLcode code) {
  switch (code) {
    case CURLE_OK:
      return TransportErrorKind::None;
    case CURLE_OPERATION_TIMEDOUT:
      return TransportErrorKind::Timeout;
    case CURLE_COULDNT_CONNECT:
      return TransportErrorKind::ConnectionFailed;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      return TransportErrorKind::Dns;
    default:
      return TransportErrorKind::Other;
  }
}

HttpResult failure(TransportErrorKind kind, std::string message) {
  HttpResult result;
  result.error = {kind, std::move(message)};
  return result;
}

// Sets up everything curl needs from the request; false when curl refused an option.
bool configure(Transfer& t) {
  CURL* easy = t.easy;
  const HttpRequest& r = t.request;
  bool ok = true;
  const auto set = [&ok](CURLcode code) { ok = ok && code == CURLE_OK; };

  set(curl_easy_setopt(easy, CURLOPT_URL, r.url.c_str()));
  set(curl_easy_setopt(easy, CURLOPT_PRIVATE, &t));
  set(curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t.errorBuffer));
  set(curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L));
  set(curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https"));
  set(curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, r.timeoutMs < 0 ? 0L : r.timeoutMs));
  set(curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &onBody));
  set(curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t));
  set(curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &onHeader));
  set(curl_easy_setopt(easy, CURLOPT_HEADERDATA, &t));
  // refuses a declared Content-Length over the limit before any of the body comes
  set(curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.maxReplyBytes)));

  if (r.method == "GET" && r.body.empty()) {
    set(curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L));
  } else if (r.method == "HEAD" && r.body.empty()) {
    set(curl_easy_setopt(easy, CURLOPT_NOBODY, 1L));
  } else if (!r.body.empty() || r.method == "POST") {
    set(curl_easy_setopt(easy, CURLOPT_POST, 1L));
    set(curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size())));
    set(curl_easy_setopt(easy, CURLOPT_POSTFIELDS, r.body.c_str()));
    if (r.method != "POST") set(curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, r.method.c_str()));
  } else {
    set(curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, r.method.c_str()));
  }

  bool hasExpect = false;
  for (const auto& [name, value] : r.headers) {
    hasExpect = hasExpect || equalsIgnoringCase(name, "Expect");
    // "Name:" would tell curl to drop the header; "Name;" sends it empty.
    std::string line = name;
    line += value.empty() ? ";" : ": ";
    line += value;
    curl_slist* grown = curl_slist_append(t.headerList, line.c_str());
    if (grown == nullptr) return false;
    t.headerList = grown;
  }
  // Without this curl waits up to a second for "100 Continue" before larger bodies.
  if (!hasExpect) {
    curl_slist* grown = curl_slist_append(t.headerList, "Expect:");
    if (grown == nullptr) return false;
    t.headerList = grown;
  }
  set(curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t.headerList));
  return ok;
}

}  // namespace

struct HttpClient::Impl {
  CURLM* multi = nullptr;
  std::map<RequestId, std::unique_ptr<Transfer>> active;
  DeliveryQueue ready;
  RequestId nextId = 1;
  bool polling = false;

  Impl() {
    static std::once_flag globalInit;
    std::call_once(globalInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi = curl_multi_init();
    if (multi == nullptr) throw std::runtime_error("HttpClient: curl_multi_init failed");
    curl_multi_setopt(multi, CURLMOPT_MAX_HOST_CONNECTIONS, MAX_HOST_CONNECTIONS);
  }

  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;

  ~Impl() {
    for (auto& [id, transfer] : active) curl_multi_remove_handle(multi, transfer->easy);
    active.clear();
    curl_multi_cleanup(multi);
  }

  // Moves a finished transfer's result into the delivery queue.
  void finish(Transfer* transfer, CURLcode code) {
    auto it = active.find(transfer->id);
    if (it == active.end()) return;
    std::unique_ptr<Transfer> done = std::move(it->second);
    active.erase(it);
    curl_multi_remove_handle(multi, done->easy);

    HttpResult& result = done->result;
    long status = 0;
    curl_easy_getinfo(done->easy, CURLINFO_RESPONSE_CODE, &status);
    result.status = status;
    result.error.kind = kindOf(code);
    if (done->tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
      result.error.kind = TransportErrorKind::Other;
      result.error.message = "reply larger than " + std::to_string(done->request.maxReplyBytes) + " bytes";
      result.body.clear();
      result.body.shrink_to_fit();
    } else if (code != CURLE_OK) {
      result.error.message = done->errorBuffer[0] != '\0' ? done->errorBuffer : curl_easy_strerror(code);
    }
    ready.push(done->id, std::move(done->callback), std::move(result));
  }
};

HttpClient::HttpClient() : _impl(std::make_unique<Impl>()) {}

HttpClient::~HttpClient() = default;

RequestId HttpClient::send(HttpRequest request, HttpCallback callback) {
  Impl& s = *_impl;
  const RequestId id = s.nextId++;
  if (auto reason = invalidReason(request)) {
    s.ready.push(id, std::move(callback), failure(TransportErrorKind::Other, *reason));
    return id;
  }
  auto transfer = std::make_unique<Transfer>();
  transfer->id = id;
  transfer->request = std::move(request);
  transfer->callback = std::move(callback);
  transfer->easy = curl_easy_init();
  if (transfer->easy == nullptr || !configure(*transfer) ||
      curl_multi_add_handle(s.multi, transfer->easy) != CURLM_OK) {
    s.ready.push(id, std::move(transfer->callback),
                 failure(TransportErrorKind::Other, "could not set up the request"));
    return id;
  }
  s.active.emplace(id, std::move(transfer));
  return id;
}

void HttpClient::cancel(RequestId id) {
  Impl& s = *_impl;
  if (auto it = s.active.find(id); it != s.active.end()) {
    std::unique_ptr<Transfer> transfer = std::move(it->second);
    s.active.erase(it);
    curl_multi_remove_handle(s.multi, transfer->easy);
    return;  // the transfer and its callback go here
  }
  s.ready.remove(id);
}

void HttpClient::poll() {
  Impl& s = *_impl;
  if (s.polling) return;
  s.polling = true;
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{s.polling};

  if (!s.active.empty()) {
    int running = 0;
    curl_multi_perform(s.multi, &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(s.multi, &queued)) {
      if (message->msg != CURLMSG_DONE) continue;
      // Read before finish(): the message dies with the handle's removal.
      const CURLcode code = message->data.result;
      Transfer* transfer = nullptr;
      curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
      if (transfer != nullptr) s.finish(transfer, code);
    }
  }
  s.ready.deliver();
}

bool HttpClient::busy() const { return !_impl->active.empty() || !_impl->ready.empty(); }

}  // namespace tessilon::platform::net
