#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/amf3/Value.h"

namespace tessilon::platform::amf3 {

/// Named values in the order they were first set (so a decoded object is written
/// back in the order it was read); setting a name again replaces its value in place.
class Members {
 public:
  using Entry = std::pair<std::string, Value>;

  // access
  /// The value of a name, or nullptr when there is none.
  [[nodiscard]] const Value* find(std::string_view name) const;
  [[nodiscard]] Value* find(std::string_view name);
  /// The value of a name; undefined when there is none.
  [[nodiscard]] Value get(std::string_view name) const;
  [[nodiscard]] bool has(std::string_view name) const { return find(name) != nullptr; }
  void set(std::string name, Value value);
  /// Removes a name; false when it was not there.
  bool remove(std::string_view name);

  // iteration in order
  [[nodiscard]] const std::vector<Entry>& entries() const { return _entries; }
  [[nodiscard]] std::size_t size() const { return _entries.size(); }
  [[nodiscard]] bool empty() const { return _entries.empty(); }

 private:
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
  };

  std::vector<Entry> _entries;  ///< in first-set order
  std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>>
      _indices;  ///< name -> index into _entries
};

}  // namespace tessilon::platform::amf3
