/*
 * Turns counted failures into a waiting time per login. recordFailure feeds three counters, waitMs
 * takes the longest wait among those that apply, and recordSuccess clears one counter and stores
 * the trust that lets later calls skip the other two. Time comes only from the nowMs arguments, so
 * they must share one clock. Expired entries go when their key is next looked up, or when a full
 * map needs room.
 */
#include "webservice/LoginThrottle.h"

#include <algorithm>

namespace tessilon::tools::webservice {

namespace {

// The newline keeps "ab" with "c" apart from "a" with "bc"; this relies on the first part holding
// none.
std::string pairKey(const std::string& first, const std::string& second) { return first + '\n' + second; }

// Call before inserting `key`. A key already present evicts nothing, since updating it does not
// grow the map. The empty check keeps a maxKeys of 0 from erasing end().
template <class Map, class Age>
void makeRoom(Map& map, std::size_t maxKeys, const std::string& key, Age lastOf) {
  if (map.size() < maxKeys || map.contains(key) || map.empty()) return;
  const auto stalest = std::min_element(map.begin(), map.end(),
                                        [&](const auto& a, const auto& b) { return lastOf(a) < lastOf(b); });
  map.erase(stalest);
}

}  // namespace

LoginThrottle::LoginThrottle(const LoginLimits& limits) : _limits(limits) {}

std::int64_t LoginThrottle::waitMs(const std::string& address, const std::string& account,
                                   const std::string& device, std::int64_t nowMs) {
  std::int64_t wait = waitOf(_byPair, pairKey(address, account), _limits.freePerPair, nowMs);
  // The "a:" and "d:" prefixes keep a device named like an address from matching that address's
  // entry.
  const bool known = trusted(pairKey(account, "a:" + address), nowMs) ||
                     (!device.empty() && trusted(pairKey(account, "d:" + device), nowMs));
  if (!known) {
    wait = std::max(wait, waitOf(_byAccount, account, _limits.freePerAccount, nowMs));
    wait = std::max(wait, waitOf(_byAddress, address, _limits.freePerAddress, nowMs));
  }
  return wait;
}

void LoginThrottle::recordFailure(const std::string& address, const std::string& account,
                                  std::int64_t nowMs) {
  add(_byPair, pairKey(address, account), nowMs);
  add(_byAccount, account, nowMs);
  add(_byAddress, address, nowMs);
}

void LoginThrottle::recordSuccess(const std::string& address, const std::string& account,
                                  const std::string& device, std::int64_t nowMs) {
  // The account and address counters stay, so one right password does not wipe out failures made
  // on other accounts from this address.
  _byPair.erase(pairKey(address, account));
  trust(pairKey(account, "a:" + address), nowMs);
  if (!device.empty()) trust(pairKey(account, "d:" + device), nowMs);
}

std::int64_t LoginThrottle::waitOf(FailureMap& map, const std::string& key, std::size_t free,
                                   std::int64_t nowMs) const {
  const auto it = map.find(key);
  if (it == map.end()) return 0;
  const Failures& failures = it->second;
  if (nowMs - failures.lastMs >= _limits.windowMs) {
    map.erase(it);
    return 0;
  }
  if (failures.count < free) return 0;
  // 1, 2, 4, ... times the first delay; the shift is bounded so it cannot overflow
  const std::size_t doublings = std::min<std::size_t>(failures.count - free, 40);
  // With 3 free failures and the default delays, the third failure gives 1000 << 0 = 1000 ms, the
  // fourth 2000 ms, and the ninth 64000 ms, cut to 60000.
  const std::int64_t delay = std::min(_limits.maxDelayMs, _limits.firstDelayMs << doublings);
  return std::max<std::int64_t>(0, failures.lastMs + delay - nowMs);
}

void LoginThrottle::add(FailureMap& map, const std::string& key, std::int64_t nowMs) {
  makeRoom(map, _limits.maxKeys, key, [](const auto& entry) { return entry.second.lastMs; });
  Failures& failures = map[key];
  // waitOf drops a stale entry only when asked about that key, and waitMs skips two maps for known
  // devices, so an old count can still be here.
  if (failures.count > 0 && nowMs - failures.lastMs >= _limits.windowMs) failures.count = 0;
  ++failures.count;
  failures.lastMs = nowMs;
}

bool LoginThrottle::trusted(const std::string& key, std::int64_t nowMs) {
  const auto it = _known.find(key);
  if (it == _known.end()) return false;
  if (nowMs - it->second >= _limits.trustMs) {
    _known.erase(it);
    return false;
  }
  return true;
}

void LoginThrottle::trust(const std::string& key, std::int64_t nowMs) {
  makeRoom(_known, _limits.maxKeys, key, [](const auto& entry) { return entry.second; });
  _known[key] = nowMs;
}

}  // namespace tessilon::tools::webservice
