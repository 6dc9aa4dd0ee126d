#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/LocalStore.h"
#include "platform/runtime/Paths.h"

namespace tessilon::platform::runtime {

/// Stores as files, one per name, in one folder (created on the first write).
///
/// A write goes to a temporary file in the same folder (named ".<name>.XXXXXX",
/// which no valid name can match), is flushed to disk, renamed over the old file,
/// and the folder is flushed: after a crash at any point the store holds either
/// the old or the new content. A failed write removes its temporary file.
class FileStore : public LocalStore {
 public:
  explicit FileStore(std::filesystem::path folder = userDataFolder());

  [[nodiscard]] std::optional<std::vector<std::uint8_t>> read(const std::string& name) const override;
  [[nodiscard]] bool write(const std::string& name, const std::vector<std::uint8_t>& bytes) override;
  bool remove(const std::string& name) override;
  [[nodiscard]] bool exists(const std::string& name) const override;
  [[nodiscard]] bool keepAside(const std::string& name, const std::string& suffix) override;

  [[nodiscard]] const std::filesystem::path& folder() const { return _folder; }
  /// The file of a valid name.
  [[nodiscard]] std::filesystem::path pathOf(const std::string& name) const { return _folder / name; }

 protected:
  /// Writes all bytes to fd; false on failure. Tests override it to fail midway.
  virtual bool writeAll(int fd, const std::uint8_t* data, std::size_t size);

 private:
  std::filesystem::path _folder;  ///< where the store files live
};

}  // namespace tessilon::platform::runtime
