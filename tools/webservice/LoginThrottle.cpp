#include "webservice/LoginThrottle.h"

#include <algorithm>

namespace tessilon::tools::webservice {

LoginThrottle::LoginThrottle(const LoginLimits& limits) : _limits(limits) {}

bool LoginThrottle::allows(const std::string& address, const std::string& account, std::int64_t nowMs) {
  return !blocked(_byAddress, address, _limits.perAddress, nowMs) &&
         !blocked(_byAccount, account, _limits.perAccount, nowMs);
}

void LoginThrottle::recordFailure(const std::string& address, const std::string& account,
                                  std::int64_t nowMs) {
  add(_byAddress, address, _limits.perAddress, nowMs);
  add(_byAccount, account, _limits.perAccount, nowMs);
}

void LoginThrottle::recordSuccess(const std::string& account) { _byAccount.erase(account); }

bool LoginThrottle::blocked(Failures& failures, const std::string& key, std::size_t max,
                            std::int64_t nowMs) const {
  const auto it = failures.find(key);
  if (it == failures.end()) return false;
  std::deque<std::int64_t>& times = it->second;
  while (!times.empty() && nowMs - times.front() >= _limits.windowMs) times.pop_front();
  if (times.empty()) {
    failures.erase(it);
    return false;
  }
  return times.size() >= max;
}

void LoginThrottle::add(Failures& failures, const std::string& key, std::size_t max,
                        std::int64_t nowMs) const {
  if (failures.size() >= _limits.maxKeys && !failures.contains(key)) {
    // drop the key whose last failure is oldest
    const auto stalest = std::min_element(failures.begin(), failures.end(), [](const auto& a, const auto& b) {
      return a.second.back() < b.second.back();
    });
    failures.erase(stalest);
  }
  std::deque<std::int64_t>& times = failures[key];
  times.push_back(nowMs);
  while (times.size() > max) times.pop_front();
}

}  // namespace tessilon::tools::webservice
