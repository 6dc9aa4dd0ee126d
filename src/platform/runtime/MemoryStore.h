#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/LocalStore.h"

namespace tessilon::platform::runtime {

/// Stores in memory, for tests; checks names like FileStore and can be told to
/// fail writes.
class MemoryStore : public LocalStore {
 public:
  [[nodiscard]] std::optional<std::vector<std::uint8_t>> read(const std::string& name) const override;
  [[nodiscard]] bool write(const std::string& name, const std::vector<std::uint8_t>& bytes) override;
  bool remove(const std::string& name) override;
  [[nodiscard]] bool exists(const std::string& name) const override;
  [[nodiscard]] bool keepAside(const std::string& name, const std::string& suffix) override;

  /// While set, write() fails and changes nothing.
  void setFailWrites(bool fail) { _failWrites = fail; }
  /// Every store, including kept-aside ones (whose keys hold the suffix).
  [[nodiscard]] const std::map<std::string, std::vector<std::uint8_t>>& contents() const { return _stores; }

 private:
  std::map<std::string, std::vector<std::uint8_t>> _stores;  ///< by name
  bool _failWrites = false;
};

}  // namespace tessilon::platform::runtime
