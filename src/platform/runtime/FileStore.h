#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/LocalStore.h"
#include "platform/runtime/Paths.h"

namespace tessilon::platform::runtime {

/// Stores as files, one per name, in one folder (created on the first write,
/// with every folder it makes private to the user: mode 0700).
///
/// A write goes to a temporary file in the same folder (named ".<name>.XXXXXX",
/// which no valid name can match), is flushed to disk, renamed over the old file,
/// and the folder is flushed: after a crash at any point the store holds either
/// the old or the new content. A failed write removes its temporary file; those a
/// killed program left behind are removed when the store is made (one program
/// writes a folder at a time).
///
/// Only regular files are read: anything else under a store's name (a folder, a
/// FIFO, a device, a symbolic link) is never opened in a way that could block or
/// lead elsewhere; it reads as unreadable, exists() is true for it and keepAside()
/// moves it away like a damaged file. Such entries, kept-aside files and failed
/// writes are reported, by path, to the store's report function.
class FileStore : public LocalStore {
 public:
  /// Receives one line per problem or repair, for the program's log.
  using Report = std::function<void(const std::string& line)>;

  /// Reports go to standard error unless another function is given.
  explicit FileStore(std::filesystem::path folder = userDataFolder(), Report report = {});

  [[nodiscard]] std::optional<std::vector<std::uint8_t>> read(const std::string& name) const override;
  [[nodiscard]] bool write(const std::string& name, const std::vector<std::uint8_t>& bytes) override;
  bool remove(const std::string& name) override;
  /// True when anything is under the name, readable or not.
  [[nodiscard]] bool exists(const std::string& name) const override;
  [[nodiscard]] bool keepAside(const std::string& name, const std::string& suffix) override;

  [[nodiscard]] const std::filesystem::path& folder() const { return _folder; }
  /// The file of a valid name.
  [[nodiscard]] std::filesystem::path pathOf(const std::string& name) const { return _folder / name; }

 protected:
  /// Writes all bytes to fd; false on failure. Tests override it to fail midway.
  virtual bool writeAll(int fd, const std::uint8_t* data, std::size_t size);

 private:
  /// Removes the temporary files of writes that never finished.
  void removeUnfinishedWrites();
  void report(const std::string& line) const;

  std::filesystem::path _folder;  ///< where the store files live
  Report _report;                 ///< where problems are told
};

}  // namespace tessilon::platform::runtime
