#include "webservice/WebSocketServer.h"

#include <libwebsockets.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace tessilon::tools::webservice {

namespace {

struct Session {
  WebSocketServer::ConnectionId id;
};

void quietLogs() {
  static std::once_flag once;
  std::call_once(once, [] {
    lws_set_log_level(LLL_ERR,
                      [](int, const char* line) { std::fprintf(stderr, "websocket server: %s", line); });
  });
}

}  // namespace

struct WebSocketServer::Impl {
  Handlers handlers;
  WebSocketServerLimits limits;

  struct Connection {
    lws* wsi = nullptr;
    std::string peer;
    std::deque<std::string> outbox;
    bool closing = false;
    // server thread only
    std::string partial;
    bool greeted = false;
    std::chrono::steady_clock::time_point windowStart{};
    int windowCount = 0;
  };

  mutable std::mutex mutex;
  std::map<ConnectionId, Connection> connections;
  ConnectionId nextId = 1;
  lws_context* context = nullptr;
  std::atomic<bool> stopping{false};
  std::thread thread;

  static Impl* of(lws* wsi) {
    auto* context = lws_get_context(wsi);
    return context ? static_cast<Impl*>(lws_context_user(context)) : nullptr;
  }

  static int refuse(lws* wsi, lws_close_status status) {
    lws_close_reason(wsi, status, nullptr, 0);
    return -1;
  }

  int received(lws* wsi, Session& session, const void* in, std::size_t len) {
    std::string message;
    {
      std::lock_guard lock(mutex);
      auto found = connections.find(session.id);
      if (found == connections.end()) return -1;
      auto& connection = found->second;
      if (lws_frame_is_binary(wsi)) return refuse(wsi, LWS_CLOSE_STATUS_UNACCEPTABLE_OPCODE);
      if (connection.partial.size() + len > limits.maxMessageBytes)
        return refuse(wsi, LWS_CLOSE_STATUS_MESSAGE_TOO_LARGE);
      connection.partial.append(static_cast<const char*>(in), len);
      if (!lws_is_final_fragment(wsi) || lws_remaining_packet_payload(wsi) != 0) return 0;
      const auto now = std::chrono::steady_clock::now();
      if (now - connection.windowStart >= std::chrono::minutes(1)) {
        connection.windowStart = now;
        connection.windowCount = 0;
      }
      if (++connection.windowCount > limits.maxMessagesPerMinute)
        return refuse(wsi, LWS_CLOSE_STATUS_POLICY_VIOLATION);
      message = std::move(connection.partial);
      connection.partial.clear();
      if (!connection.greeted) {
        connection.greeted = true;
        lws_set_timeout(wsi, NO_PENDING_TIMEOUT, 0);
      }
    }
    if (handlers.onMessage) handlers.onMessage(session.id, message);
    return 0;
  }

  int writable(lws* wsi, Session& session) {
    std::string next;
    bool more = false;
    {
      std::lock_guard lock(mutex);
      auto found = connections.find(session.id);
      if (found == connections.end()) return -1;
      auto& connection = found->second;
      if (connection.closing) return refuse(wsi, LWS_CLOSE_STATUS_NORMAL);
      if (connection.outbox.empty()) return 0;
      next = std::move(connection.outbox.front());
      connection.outbox.pop_front();
      more = !connection.outbox.empty();
    }
    std::vector<unsigned char> buffer(LWS_PRE + next.size());
    std::copy(next.begin(), next.end(), buffer.begin() + LWS_PRE);
    if (lws_write(wsi, buffer.data() + LWS_PRE, next.size(), LWS_WRITE_TEXT) < static_cast<int>(next.size()))
      return -1;
    if (more) lws_callback_on_writable(wsi);
    return 0;
  }

  static int callback(lws* wsi, lws_callback_reasons reason, void* user, void* in, std::size_t len) {
    Impl* self = of(wsi);
    auto* session = static_cast<Session*>(user);
    if (!self) return 0;
    switch (reason) {
      case LWS_CALLBACK_ESTABLISHED: {
        ConnectionId id = 0;
        char peer[128] = {0};
        lws_get_peer_simple(wsi, peer, sizeof(peer));
        {
          std::lock_guard lock(self->mutex);
          if (self->connections.size() >= self->limits.maxConnections || self->stopping) return -1;
          std::size_t fromPeer = 0;
          for (const auto& entry : self->connections)
            if (entry.second.peer == peer) ++fromPeer;
          if (fromPeer >= self->limits.maxPerAddress) return -1;
          id = self->nextId++;
          auto& connection = self->connections[id];
          connection.wsi = wsi;
          connection.peer = peer;
          connection.windowStart = std::chrono::steady_clock::now();
        }
        session->id = id;
        lws_set_timeout(wsi, PENDING_TIMEOUT_USER_OK, self->limits.helloSeconds);
        if (self->handlers.onOpen) self->handlers.onOpen(id, peer);
        return 0;
      }
      case LWS_CALLBACK_RECEIVE:
        return session ? self->received(wsi, *session, in, len) : -1;
      case LWS_CALLBACK_SERVER_WRITEABLE:
        return session ? self->writable(wsi, *session) : -1;
      case LWS_CALLBACK_EVENT_WAIT_CANCELLED: {
        std::lock_guard lock(self->mutex);
        for (auto& [id, connection] : self->connections)
          if (connection.wsi && (connection.closing || !connection.outbox.empty()))
            lws_callback_on_writable(connection.wsi);
        return 0;
      }
      case LWS_CALLBACK_CLOSED: {
        if (!session || session->id == 0) return 0;
        const ConnectionId id = session->id;
        session->id = 0;
        {
          std::lock_guard lock(self->mutex);
          self->connections.erase(id);
        }
        if (self->handlers.onClose) self->handlers.onClose(id);
        return 0;
      }
      default:
        return lws_callback_http_dummy(wsi, reason, user, in, len);
    }
  }
};

WebSocketServer::WebSocketServer(Handlers handlers, WebSocketServerLimits limits)
    : _impl(std::make_unique<Impl>()) {
  _impl->handlers = std::move(handlers);
  _impl->limits = limits;
}

WebSocketServer::~WebSocketServer() { stop(); }

std::optional<int> WebSocketServer::start(const std::string& host, int port) {
  if (_impl->context) return std::nullopt;
  quietLogs();
  static const lws_protocols protocols[] = {
      {"tessilon", &Impl::callback, sizeof(Session), 1024, 0, nullptr, 0},
      {nullptr, nullptr, 0, 0, 0, nullptr, 0},
  };
  lws_context_creation_info info{};
  info.options = LWS_SERVER_OPTION_EXPLICIT_VHOSTS | LWS_SERVER_OPTION_VALIDATE_UTF8;
  info.gid = -1;  // keep the process's group and user
  info.uid = -1;
  info.user = _impl.get();
  info.timeout_secs = 10;
  auto* context = lws_create_context(&info);
  if (!context) return std::nullopt;
  lws_context_creation_info vhostInfo{};
  vhostInfo.port = port;
  vhostInfo.iface = host.c_str();
  vhostInfo.protocols = protocols;
  vhostInfo.options = LWS_SERVER_OPTION_VALIDATE_UTF8;
  vhostInfo.timeout_secs = 10;
  auto* vhost = lws_create_vhost(context, &vhostInfo);
  if (!vhost) {
    lws_context_destroy(context);
    return std::nullopt;
  }
  const int bound = lws_get_vhost_listen_port(vhost);
  {
    std::lock_guard lock(_impl->mutex);
    _impl->context = context;
  }
  _impl->stopping = false;
  _impl->thread = std::thread([impl = _impl.get(), context] {
    while (!impl->stopping) lws_service(context, 0);
  });
  return bound;
}

void WebSocketServer::stop() {
  lws_context* context = nullptr;
  {
    std::lock_guard lock(_impl->mutex);
    context = _impl->context;
  }
  if (!context) return;
  _impl->stopping = true;
  lws_cancel_service(context);
  if (_impl->thread.joinable()) _impl->thread.join();
  {
    // from now on send() and close() from other threads leave the context alone
    std::lock_guard lock(_impl->mutex);
    _impl->context = nullptr;
  }
  lws_context_destroy(context);  // closes what is still open, calling onClose
  std::lock_guard lock(_impl->mutex);
  _impl->connections.clear();
}

bool WebSocketServer::send(ConnectionId id, std::string message) {
  std::lock_guard lock(_impl->mutex);
  auto found = _impl->connections.find(id);
  if (found == _impl->connections.end() || found->second.closing) return false;
  if (found->second.outbox.size() >= _impl->limits.maxQueuedPerConnection) return false;
  found->second.outbox.push_back(std::move(message));
  if (_impl->context) lws_cancel_service(_impl->context);
  return true;
}

void WebSocketServer::close(ConnectionId id) {
  std::lock_guard lock(_impl->mutex);
  auto found = _impl->connections.find(id);
  if (found == _impl->connections.end()) return;
  found->second.closing = true;
  if (_impl->context) lws_cancel_service(_impl->context);
}

std::size_t WebSocketServer::connections() const {
  std::lock_guard lock(_impl->mutex);
  return _impl->connections.size();
}

}  // namespace tessilon::tools::webservice
