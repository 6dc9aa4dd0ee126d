#pragma once

#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace tessilon::platform::net {

/// A small HTTP server on 127.0.0.1 and a free port, on its own thread, for the
/// client tests. Routes:
///   /echo (GET POST PUT PATCH DELETE): 200, the request body back, the method in
///       X-Method, the request's X-Test and Content-Type in X-Test-Echo and
///       X-Content-Type-Echo;
///   /status/<n>: status n, body "status <n>" (a 3xx also gets a Location);
///   /number/<n>: 200, body "<n>";
///   /hold: answers only when the server shuts down (or after 5 s);
///   /sized/<n>: 200, n bytes of body with their Content-Length;
///   /stream/<n>: 200, n bytes of body in chunks, with no length declared.
/// The destructor releases held requests, stops the server and joins its thread.
class TestServer {
 public:
  TestServer();
  ~TestServer();
  TestServer(const TestServer&) = delete;
  TestServer& operator=(const TestServer&) = delete;

  [[nodiscard]] int port() const { return _port; }
  [[nodiscard]] std::string url(std::string_view path) const;
  /// Requests that reached any handler.
  [[nodiscard]] int requests() const { return _requests.load(); }
  /// Requests that reached /hold.
  [[nodiscard]] int held() const { return _held.load(); }
  /// Body bytes /sized and /stream handed to the network so far.
  [[nodiscard]] long long bodyBytesSent() const { return _bodyBytesSent.load(); }

 private:
  httplib::Server _server;
  std::thread _thread;
  int _port = -1;
  std::atomic<int> _requests{0};
  std::atomic<int> _held{0};
  std::atomic<long long> _bodyBytesSent{0};
  std::mutex _mutex;
  std::condition_variable _releaseSignal;
  bool _released = false;  ///< guarded by _mutex
};

/// A port on 127.0.0.1 that takes connections (the kernel completes them) and
/// reads nothing, never answering: any request to it can only time out.
class SilentPort {
 public:
  SilentPort();
  ~SilentPort();
  SilentPort(const SilentPort&) = delete;
  SilentPort& operator=(const SilentPort&) = delete;
  [[nodiscard]] int port() const { return _port; }

 private:
  int _socket = -1;
  int _port = -1;
};

/// A port on 127.0.0.1 that refuses connections: bound, so nobody else takes
/// it during the test, but never listening.
class ClosedPort {
 public:
  ClosedPort();
  ~ClosedPort();
  ClosedPort(const ClosedPort&) = delete;
  ClosedPort& operator=(const ClosedPort&) = delete;
  [[nodiscard]] int port() const { return _port; }

 private:
  int _socket = -1;
  int _port = -1;
};

}  // namespace tessilon::platform::net
