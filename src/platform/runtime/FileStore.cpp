#include "platform/runtime/FileStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

const char* kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISLNK(mode)) return "a symbolic link";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "not a regular file";
}

std::string quoted(const std::filesystem::path& path) { return "\"" + path.string() + "\""; }

std::string lastError() { return std::strerror(errno); }

/// Makes the folder and any missing parents, each made here 0700 whatever the
/// umask. False (errno set) when one cannot be made or is no folder.
bool makeFolders(const std::filesystem::path& folder, bool& made) {
  struct stat info {};
  if (::stat(folder.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) return true;
    errno = ENOTDIR;
    return false;
  }
  if (errno != ENOENT) return false;
  const auto parent = folder.parent_path();
  if (!parent.empty() && parent != folder && !makeFolders(parent, made)) return false;
  if (::mkdir(folder.c_str(), 0700) != 0)
    return errno == EEXIST && ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
  made = true;
  // the umask may have taken bits away; never added ones, so this only restores ours
  ::chmod(folder.c_str(), 0700);
  return true;
}

/// Whether a file name is one of the temporary names write() makes: ".", a valid
/// store name, ".", six characters of mkstemp's alphabet.
bool isTemporaryName(const std::string& file) {
  constexpr std::size_t SUFFIX = 7;  // ".XXXXXX"
  if (file.size() < 1 + 1 + SUFFIX || file[0] != '.') return false;
  const std::string name = file.substr(1, file.size() - 1 - SUFFIX);
  if (!LocalStore::isValidName(name) || file[file.size() - SUFFIX] != '.') return false;
  for (std::size_t i = file.size() - SUFFIX + 1; i < file.size(); ++i) {
    const char c = file[i];
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

}  // namespace

FileStore::FileStore(std::filesystem::path folder, Report report)
    : _folder(std::move(folder)), _report(std::move(report)) {
  removeUnfinishedWrites();
}

void FileStore::report(const std::string& line) const {
  if (_report) {
    _report(line);
  } else {
    std::fprintf(stderr, "store: %s\n", line.c_str());
  }
}

void FileStore::removeUnfinishedWrites() {
  std::error_code ec;
  std::filesystem::directory_iterator entries(_folder, ec);
  if (ec) return;  // no folder yet: nothing was written
  bool removed = false;
  for (const auto& entry : entries) {
    const std::string file = entry.path().filename().string();
    if (!isTemporaryName(file)) continue;
    struct stat info {};
    if (::lstat(entry.path().c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    if (::unlink(entry.path().c_str()) == 0) {
      report("removed the unfinished write " + quoted(entry.path()));
      removed = true;
    }
  }
  if (removed) syncFolder(_folder);
}

std::optional<std::vector<std::uint8_t>> FileStore::read(const std::string& name) const {
  if (!isValidName(name)) return std::nullopt;
  const auto path = pathOf(name);
  // Looked at before opening: opening a FIFO for reading would wait for a writer.
  struct stat entry {};
  if (::lstat(path.c_str(), &entry) != 0) {
    if (errno != ENOENT) report("cannot look at " + quoted(path) + ": " + lastError());
    return std::nullopt;
  }
  if (!S_ISREG(entry.st_mode)) {
    report(quoted(path) + " is " + kindOf(entry.st_mode) + ", not a store file; not read");
    return std::nullopt;
  }
  // O_NONBLOCK and O_NOFOLLOW: an entry swapped in since the look cannot block or lead elsewhere
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) {
    report("cannot open " + quoted(path) + ": " + lastError());
    return std::nullopt;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    report(quoted(path) + " is not a regular file; not read");
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes;
  bytes.reserve(static_cast<std::size_t>(info.st_size));
  std::uint8_t buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      report("cannot read " + quoted(path) + ": " + lastError());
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
  bool made = false;
  if (!makeFolders(_folder, made)) {
    report("cannot make the folder " + quoted(_folder) + ": " + lastError());
    return false;
  }
  if (made) syncFolder(_folder.parent_path());

  // The temporary file starts with '.', which no valid name does, so it never
  // shadows a store; it is in the same folder so the rename cannot cross devices.
  std::string temp = (_folder / ("." + name + ".XXXXXX")).string();
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) {
    report("cannot write in " + quoted(_folder) + ": " + lastError());
    return false;
  }
  bool ok = writeAll(fd, bytes.data(), bytes.size());
  ok = ok && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  ok = ok && std::rename(temp.c_str(), pathOf(name).c_str()) == 0;
  if (!ok) {
    report("cannot write " + quoted(pathOf(name)) + ": " + lastError());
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
  struct stat info {};
  return isValidName(name) && ::lstat(pathOf(name).c_str(), &info) == 0;
}

bool FileStore::keepAside(const std::string& name, const std::string& suffix) {
  if (!isValidName(name) || !isValidSuffix(suffix) || !exists(name)) return false;
  const auto from = pathOf(name);
  const auto to = _folder / (name + suffix);
  if (std::rename(from.c_str(), to.c_str()) != 0) {
    report("cannot keep " + quoted(from) + " aside: " + lastError());
    return false;
  }
  syncFolder(_folder);
  report("kept " + quoted(from) + " aside as " + quoted(to));
  return true;
}

}  // namespace tessilon::platform::runtime
