#pragma once

#include <string>

namespace tessilon::platform::mvc {

/// A model object registered under a name with a facade.
class Proxy {
 public:
  explicit Proxy(std::string name) : _proxyName(std::move(name)) {}
  virtual ~Proxy() = default;

  [[nodiscard]] const std::string& proxyName() const { return _proxyName; }

  virtual void onRegister() {}
  virtual void onRemove() {}

 private:
  std::string _proxyName;
};

}  // namespace tessilon::platform::mvc
