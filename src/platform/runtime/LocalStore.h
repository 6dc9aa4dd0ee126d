#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tessilon::platform::runtime {

/// Named local stores of bytes (saved games, preferences).
///
/// A name has only letters, digits, '_' and '-' and is not empty; any other name
/// is refused (false / nullopt), so no name can reach outside the store.
class LocalStore {
 public:
  virtual ~LocalStore();

  /// The bytes of a store; nullopt if missing, unreadable or the name is invalid.
  [[nodiscard]] virtual std::optional<std::vector<std::uint8_t>> read(const std::string& name) const = 0;
  /// Replaces a store completely or not at all.
  [[nodiscard]] virtual bool write(const std::string& name, const std::vector<std::uint8_t>& bytes) = 0;
  /// True if a store of that name was removed.
  virtual bool remove(const std::string& name) = 0;
  /// True when something is under the name, readable or not (a damaged file, or
  /// an entry that is no file at all): then a failed read is no first start.
  [[nodiscard]] virtual bool exists(const std::string& name) const = 0;
  /// Renames a store to name + suffix (replacing an older one of that name), so an
  /// unreadable store survives for inspection while a fresh one is written. The
  /// suffix is letters, digits, '_', '-' and '.'; false if the store is missing.
  [[nodiscard]] virtual bool keepAside(const std::string& name, const std::string& suffix) = 0;

  [[nodiscard]] static bool isValidName(const std::string& name);
  [[nodiscard]] static bool isValidSuffix(const std::string& suffix);
};

}  // namespace tessilon::platform::runtime

#include "platform/runtime/FileStore.h"
#include "platform/runtime/MemoryStore.h"
