#include "platform/runtime/FileStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace tessilon::platform::runtime {
namespace {

/// Flushes a folder's entries (a rename) to disk.
void syncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

FileStore::FileStore(std::filesystem::path folder) : _folder(std::move(folder)) {}

std::optional<std::vector<std::uint8_t>> FileStore::read(const std::string& name) const {
  if (!isValidName(name)) return std::nullopt;
  const int fd = ::open(pathOf(name).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes;
  bytes.reserve(static_cast<std::size_t>(info.st_size));
  std::uint8_t buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
  ::close(fd);
  return bytes;
}

bool FileStore::writeAll(int fd, const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool FileStore::write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
  if (!isValidName(name)) return false;
  std::error_code ec;
  if (std::filesystem::create_directories(_folder, ec)) syncFolder(_folder.parent_path());
  if (ec) return false;

  // The temporary file starts with '.', which no valid name does, so it never
  // shadows a store; it is in the same folder so the rename cannot cross devices.
  std::string temp = (_folder / ("." + name + ".XXXXXX")).string();
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = writeAll(fd, bytes.data(), bytes.size());
  ok = ok && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  ok = ok && std::rename(temp.c_str(), pathOf(name).c_str()) == 0;
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  syncFolder(_folder);
  return true;
}

bool FileStore::remove(const std::string& name) {
  if (!isValidName(name)) return false;
  if (::unlink(pathOf(name).c_str()) != 0) return false;
  syncFolder(_folder);
  return true;
}

bool FileStore::exists(const std::string& name) const {
  std::error_code ec;
  return isValidName(name) && std::filesystem::is_regular_file(pathOf(name), ec);
}

bool FileStore::keepAside(const std::string& name, const std::string& suffix) {
  if (!isValidName(name) || !isValidSuffix(suffix) || !exists(name)) return false;
  if (std::rename(pathOf(name).c_str(), (_folder / (name + suffix)).c_str()) != 0) return false;
  syncFolder(_folder);
  return true;
}

}  // namespace tessilon::platform::runtime
