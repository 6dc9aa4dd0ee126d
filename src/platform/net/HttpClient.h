#pragma once

#include <memory>

#include "platform/net/IHttpClient.h"

namespace tessilon::platform::net {

/// Asynchronous HTTP over libcurl's multi interface, driven by poll() from the
/// event loop: no threads of its own, no blocking.
///
/// Beyond the rules of IHttpClient:
///   - Only http and https URLs are fetched; redirects are not followed (a 3xx is
///     a result like any other status).
///   - A request whose method or headers could not be sent as given (empty or
///     non-token method or header name, CR/LF/NUL in a value) fails with kind
///     Other on the next poll(), without touching the network.
///   - A reply longer than the request's maxReplyBytes (headers and body) fails
///     with kind Other as soon as it is known to be: at once from its declared
///     length, else when the limit is passed; what came is dropped.
///   - At most MAX_HOST_CONNECTIONS connections per host; further requests wait
///     for a free one (their timeout runs meanwhile). Connections are reused.
///   - Destroying the client abandons its requests without calling back; it must
///     not be destroyed from inside one of its own callbacks.
class HttpClient final : public IHttpClient {
 public:
  static constexpr long MAX_HOST_CONNECTIONS = 6;

  HttpClient();
  ~HttpClient() override;
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  RequestId send(HttpRequest request, HttpCallback callback) override;
  void cancel(RequestId id) override;
  void poll() override;
  [[nodiscard]] bool busy() const override;

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;  ///< keeps curl out of this header
};

}  // namespace tessilon::platform::net
