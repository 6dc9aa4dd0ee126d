/*
 * Runs one client WebSocket on its own thread and passes events and messages between that thread
 * and the caller through two queues under one mutex. On the network thread, run() connects and
 * services libwebsockets until a close event is queued or the owner is stopping, while callback()
 * turns the library's reasons into calls of queue(), onReceive() and onWritable(). On the caller's
 * side, send() and close() only change shared state and interrupt the service, and the network
 * thread then does the writing or closing. poll() takes the whole inbox and calls the handlers
 * without the lock.
 */
#include "platform/net/WebSocketConnection.h"

#include <libwebsockets.h>

#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace tessilon::platform::net {

std::optional<WebSocketUrl> WebSocketUrl::parse(const std::string& text) {
  for (const char c : text)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return std::nullopt;
  WebSocketUrl url;
  std::string rest;
  if (text.rfind("ws://", 0) == 0) {
    rest = text.substr(5);
  } else if (text.rfind("wss://", 0) == 0) {
    url.secure = true;
    url.port = 443;
    rest = text.substr(6);
  } else {
    return std::nullopt;
  }
  const auto slash = rest.find('/');
  std::string authority = rest.substr(0, slash);
  url.path = slash == std::string::npos ? "/" : rest.substr(slash);
  if (authority.find('@') != std::string::npos) return std::nullopt;
  const auto colon = authority.rfind(':');
  if (colon != std::string::npos && authority.find(']') == std::string::npos) {
    const std::string digits = authority.substr(colon + 1);
    int port = 0;
    const auto [end, failed] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
    // from_chars stops at the first character that is no digit, so "80x" is caught by comparing
    // end with the end of the text, and "-1" by the range.
    if (digits.empty() || failed != std::errc() || end != digits.data() + digits.size() || port < 1 ||
        port > 65535)
      return std::nullopt;
    url.port = port;
    authority.resize(colon);
  }
  if (authority.empty() || authority.size() > 253) return std::nullopt;
  url.host = authority;
  return url;
}

namespace {

enum class Kind { OPEN, MESSAGE, CLOSE };
struct Event {
  Kind kind;
  std::string text;
};

// The log level belongs to the whole process, so it is set once however many connections are made.
void quietLogs() {
  static std::once_flag once;
  std::call_once(once, [] {
    lws_set_log_level(LLL_ERR, [](int, const char* line) { std::fprintf(stderr, "websocket: %s", line); });
  });
}

}  // namespace

struct WebSocketConnection::Impl {
  WebSocketUrl url;
  WebSocketLimits limits;

  mutable std::mutex mutex;  // guards what both threads touch
  std::deque<Event> inbox;
  std::deque<std::string> outbox;
  std::function<void()> wake;
  // Set only while run() services it; other threads may use it only under the mutex.
  lws_context* context = nullptr;
  bool closeRequested = false;
  bool stopping = false;
  bool finished = false;  ///< the close event is queued
  // Tells run() whether a requested close can go through the open socket or must be answered
  // without one.
  bool openQueued = false;

  // network thread only
  lws* wsi = nullptr;
  // The message being put together from its fragments; never longer than maxMessageBytes.
  std::string partial;
  std::string closeReason;
  bool refused = false;  ///< a bound was broken: the rest is dropped until the close
  std::chrono::steady_clock::time_point windowStart{};
  int windowCount = 0;
  std::thread thread;

  // Nothing is queued after a CLOSE, which makes it the last event and the only one of its kind,
  // however many paths report the end. The waker is copied and called outside the lock, so it may
  // take locks of its own or ask pending() without a deadlock.
  void queue(Event event) {
    std::function<void()> wakeCopy;
    {
      std::lock_guard lock(mutex);
      if (finished) return;
      if (event.kind == Kind::CLOSE) finished = true;
      if (event.kind == Kind::OPEN) openQueued = true;
      inbox.push_back(std::move(event));
      wakeCopy = wake;
    }
    if (wakeCopy) wakeCopy();
  }

  // A reason noted earlier wins over the general one: after refuse() with "message too large", the
  // later "connection lost" is not what the caller hears.
  void finish(const std::string& reason) { queue({Kind::CLOSE, closeReason.empty() ? reason : closeReason}); }

  /// Drops the connection for a peer that broke a bound. The close is left to the
  /// service loop: libwebsockets 4.1 can write past its receive buffer when a receive
  /// callback closes the connection in the middle of a long message.
  int refuse(lws* socket, const std::string& reason, lws_close_status status) {
    refused = true;
    closeReason = reason;
    partial.clear();
    lws_close_reason(socket, status, nullptr, 0);
    lws_set_timeout(socket, PENDING_TIMEOUT_CLOSE_SEND, LWS_TO_KILL_ASYNC);
    return 0;
  }

  int onReceive(lws* socket, const void* in, std::size_t len) {
    if (refused) return 0;  // what is still buffered of a refused peer goes unread
    if (lws_frame_is_binary(socket))
      return refuse(socket, "binary message", LWS_CLOSE_STATUS_UNACCEPTABLE_OPCODE);
    // Checked before appending, so an oversized message is never stored; one of exactly
    // maxMessageBytes still passes.
    if (partial.size() + len > limits.maxMessageBytes)
      return refuse(socket, "message too large", LWS_CLOSE_STATUS_MESSAGE_TOO_LARGE);
    partial.append(static_cast<const char*>(in), len);
    // A message may come as several frames and a frame as several calls; it is complete only when
    // this is the final fragment and nothing of its payload is left.
    if (!lws_is_final_fragment(socket) || lws_remaining_packet_payload(socket) != 0) return 0;
    const auto now = std::chrono::steady_clock::now();
    if (now - windowStart >= std::chrono::seconds(1)) {
      windowStart = now;
      windowCount = 0;
    }
    // With the default limit of 50, the 51st message counted in one window is refused. A new
    // window starts with the first message completed at least a second after the last one began.
    if (++windowCount > limits.maxMessagesPerSecond)
      return refuse(socket, "too many messages", LWS_CLOSE_STATUS_POLICY_VIOLATION);
    queue({Kind::MESSAGE, std::move(partial)});
    // A moved-from string has no specified content, so it is emptied before the next message is
    // appended.
    partial.clear();
    return 0;
  }

  // Sends at most one message per call, as libwebsockets expects, and asks for another call while
  // more wait. Returning -1 makes the library close the connection. A requested close comes before
  // the outbox, so messages still waiting there are not sent.
  int onWritable(lws* socket) {
    std::string next;
    bool more = false;
    {
      std::lock_guard lock(mutex);
      if (closeRequested || stopping) {
        closeReason = "closed";
        lws_close_reason(socket, LWS_CLOSE_STATUS_NORMAL, nullptr, 0);
        return -1;
      }
      if (outbox.empty()) return 0;
      next = std::move(outbox.front());
      outbox.pop_front();
      more = !outbox.empty();
    }
    // lws_write() puts the frame header into the LWS_PRE bytes in front of the payload, so that
    // room must belong to the buffer.
    std::vector<unsigned char> buffer(LWS_PRE + next.size());
    std::copy(next.begin(), next.end(), buffer.begin() + LWS_PRE);
    if (lws_write(socket, buffer.data() + LWS_PRE, next.size(), LWS_WRITE_TEXT) <
        static_cast<int>(next.size())) {
      closeReason = "write failed";
      return -1;
    }
    if (more) lws_callback_on_writable(socket);
    return 0;
  }

  static int callback(lws* socket, lws_callback_reasons reason, void* /*user*/, void* in, std::size_t len) {
    auto* context = lws_get_context(socket);
    // The library calls a plain function; the context's user pointer, set in run(), leads back to
    // the Impl.
    auto* self = context ? static_cast<Impl*>(lws_context_user(context)) : nullptr;
    if (!self) return 0;
    switch (reason) {
      case LWS_CALLBACK_CLIENT_ESTABLISHED:
        self->windowStart = std::chrono::steady_clock::now();
        self->queue({Kind::OPEN, {}});
        // Messages may have been queued before the connection opened; this starts sending them.
        lws_callback_on_writable(socket);
        return 0;
      case LWS_CALLBACK_CLIENT_RECEIVE:
        return self->onReceive(socket, in, len);
      case LWS_CALLBACK_CLIENT_WRITEABLE:
        return self->onWritable(socket);
      // Where lws_cancel_service() from another thread surfaces on the network thread. Asking for
      // a writable callback is allowed only here, not in send() or close().
      case LWS_CALLBACK_EVENT_WAIT_CANCELLED: {
        std::lock_guard lock(self->mutex);
        if (self->wsi && (self->closeRequested || self->stopping || !self->outbox.empty()))
          lws_callback_on_writable(self->wsi);
        return 0;
      }
      case LWS_CALLBACK_CLIENT_CONNECTION_ERROR:
        self->finish(in && len > 0 ? std::string(static_cast<const char*>(in), len)
                                   : std::string("cannot connect"));
        self->wsi = nullptr;
        return 0;
      case LWS_CALLBACK_WS_PEER_INITIATED_CLOSE:
        if (self->closeReason.empty()) self->closeReason = "closed by the server";
        return 0;
      case LWS_CALLBACK_CLIENT_CLOSED:
        self->finish("connection lost");
        return 0;
      case LWS_CALLBACK_WSI_DESTROY:
        // Other sockets of the context can pass through here too, so only this connection's own
        // counts. If the end was already reported, finish() changes nothing.
        if (socket == self->wsi) {
          self->wsi = nullptr;
          self->finish("connection lost");
        }
        return 0;
      default:
        return 0;
    }
  }

  void run() {
    // Static because the context keeps using the table after it is created.
    static const lws_protocols protocols[] = {
        {"tessilon", &Impl::callback, 0, 4096, 0, nullptr, 0},
        {nullptr, nullptr, 0, 0, 0, nullptr, 0},
    };
    lws_context_creation_info info{};
    info.port = CONTEXT_PORT_NO_LISTEN;
    info.protocols = protocols;
    info.gid = -1;  // keep the process's group and user
    info.uid = -1;
    info.user = this;
    info.connect_timeout_secs = static_cast<unsigned>(limits.connectTimeoutSeconds);
    info.timeout_secs = static_cast<unsigned>(limits.connectTimeoutSeconds);
    if (url.secure) info.options |= LWS_SERVER_OPTION_DO_SSL_GLOBAL_INIT;
    lws_context* created = lws_create_context(&info);
    if (!created) {
      finish("no network context");
      return;
    }
    {
      std::lock_guard lock(mutex);
      // Until this point send(), close() and the destructor find no context to interrupt. They
      // still leave their flags and messages, which the loop below reads before it first waits.
      context = created;
    }
    const std::string hostHeader = url.host + ":" + std::to_string(url.port);
    lws_client_connect_info connect{};
    connect.context = created;
    connect.address = url.host.c_str();
    connect.port = url.port;
    connect.path = url.path.c_str();
    connect.host = hostHeader.c_str();
    connect.origin = hostHeader.c_str();
    connect.ssl_connection = url.secure ? LCCSCF_USE_SSL : 0;
    connect.local_protocol_name = "tessilon";
    // The library stores the socket here before the call returns, so callbacks made during the
    // connect already see it.
    connect.pwsi = &wsi;
    if (!lws_client_connect_via_info(&connect)) {
      wsi = nullptr;
      // Has no effect when the connection error callback has already reported a more exact reason.
      finish("cannot connect");
    }
    while (true) {
      {
        std::lock_guard lock(mutex);
        if (finished || stopping) break;
        // Without an open connection there is no close handshake to wait for. The event is pushed
        // directly because queue() would lock the mutex a second time.
        if (closeRequested && !openQueued) {
          inbox.push_back({Kind::CLOSE, "closed"});
          finished = true;
          break;
        }
      }
      lws_service(created, 0);
    }
    {
      std::lock_guard lock(mutex);
      // Cleared under the lock before the context is destroyed, so no other thread can interrupt a
      // context that is gone.
      context = nullptr;
    }
    lws_context_destroy(created);
  }
};

WebSocketConnection::WebSocketConnection(const WebSocketUrl& url, Events events, WebSocketLimits limits,
                                         std::function<void()> wake)
    : _impl(std::make_shared<Impl>()), _events(std::move(events)) {
  quietLogs();
  _impl->url = url;
  _impl->limits = limits;
  _impl->wake = std::move(wake);
  // Started last: run() reads url and limits without the lock, so they must be in place before the
  // thread exists.
  _impl->thread = std::thread([impl = _impl] { impl->run(); });
}

// Clearing the waker under the lock keeps later events from fetching it. The join has to happen
// outside the lock, since the network thread needs the mutex to see stopping and leave its loop.
WebSocketConnection::~WebSocketConnection() {
  {
    std::lock_guard lock(_impl->mutex);
    _impl->stopping = true;
    _impl->wake = nullptr;
    if (_impl->context) lws_cancel_service(_impl->context);
  }
  if (_impl->thread.joinable()) _impl->thread.join();
}

// Accepts messages before the connection is open too; they wait in the outbox, where they count
// towards maxQueuedSends.
bool WebSocketConnection::send(std::string message) {
  std::lock_guard lock(_impl->mutex);
  if (_impl->finished || _impl->closeRequested || _impl->stopping) return false;
  if (_impl->outbox.size() >= _impl->limits.maxQueuedSends) return false;
  _impl->outbox.push_back(std::move(message));
  if (_impl->context) lws_cancel_service(_impl->context);
  return true;
}

void WebSocketConnection::close() {
  std::lock_guard lock(_impl->mutex);
  _impl->closeRequested = true;
  if (_impl->context) lws_cancel_service(_impl->context);
}

bool WebSocketConnection::pending() const {
  std::lock_guard lock(_impl->mutex);
  return !_impl->inbox.empty();
}

void WebSocketConnection::poll() {
  std::deque<Event> events;
  {
    std::lock_guard lock(_impl->mutex);
    // Swapping keeps the lock short and lets handlers call send() or close(), which take the same
    // mutex. Events queued meanwhile wait for the next poll().
    events.swap(_impl->inbox);
  }
  for (auto& event : events) {
    switch (event.kind) {
      case Kind::OPEN:
        if (_events.onOpen) _events.onOpen();
        break;
      case Kind::MESSAGE:
        if (_events.onMessage) _events.onMessage(event.text);
        break;
      case Kind::CLOSE:
        if (_events.onClose) _events.onClose(event.text);
        return;
    }
  }
}

}  // namespace tessilon::platform::net
