#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/net/DeliveryQueue.h"
#include "platform/net/IHttpClient.h"

namespace tessilon::platform::net {

/// An IHttpClient for tests: records every request and lets the test answer
/// them. An answer is delivered by the next poll(), as HttpClient would, and by
/// the same rules (see IHttpClient).
///
///   FakeHttpClient http;
///   command.execute(http);                        // sends a request
///   ASSERT_EQ(http.sent().size(), 1u);
///   http.respond(http.sent().back().id, 200, R"({"ok":true})");
///   http.poll();                                  // the command's callback runs
class FakeHttpClient final : public IHttpClient {
 public:
  struct Sent {
    RequestId id;
    HttpRequest request;
  };

  // IHttpClient
  RequestId send(HttpRequest request, HttpCallback callback) override;
  void cancel(RequestId id) override;
  void poll() override;
  [[nodiscard]] bool busy() const override;

  // inspection
  /// Every request sent so far, oldest first, answered and cancelled ones too.
  [[nodiscard]] const std::vector<Sent>& sent() const { return _sent; }
  /// Requests still waiting for an answer, oldest first.
  [[nodiscard]] std::vector<RequestId> pending() const;
  [[nodiscard]] bool isPending(RequestId id) const { return _pending.contains(id); }
  [[nodiscard]] bool wasCancelled(RequestId id) const { return _cancelled.contains(id); }

  // answering; each throws std::logic_error when id is not pending
  void respond(RequestId id, HttpResult result);
  /// A server's answer with that status and body.
  void respond(RequestId id, long status, std::string body);
  /// A transport failure: status 0, empty body.
  void fail(RequestId id, TransportErrorKind kind, std::string message = "fake failure");

 private:
  std::vector<Sent> _sent;
  std::map<RequestId, HttpCallback> _pending;  ///< waiting for the test to answer
  std::set<RequestId> _cancelled;
  DeliveryQueue _ready;  ///< answered, waiting for poll()
  RequestId _nextId = 1;
  bool _polling = false;
};

}  // namespace tessilon::platform::net
