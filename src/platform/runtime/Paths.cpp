/*
 * Works out the program's folders from an environment lookup with fallbacks, and reads files below
 * the application folder. Paths given to the reader are checked as text before they are joined to
 * the folder.
 */
#include "platform/runtime/Paths.h"

#include <pwd.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

namespace tessilon::platform::runtime {
namespace {

std::filesystem::path homeFolder(const GetEnv& env) {
  if (const char* home = env("HOME"); home && *home) return home;
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* result = nullptr;
  // A return of 0 with a null result means the user has no entry. pw_dir points into buffer, so
  // the returned path has to copy it before buffer is destroyed.
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &result) == 0 && result && result->pw_dir)
    return result->pw_dir;
  return {};
}

std::filesystem::path xdgFolder(const GetEnv& env, const char* variable, const char* fallback) {
  if (const char* value = env(variable); value && *value) {
    std::filesystem::path path(value);
    if (path.is_absolute()) return path / "tessilon";
  }
  return homeFolder(env) / fallback / "tessilon";
}

}  // namespace

std::filesystem::path applicationFolder() { return applicationFolder(processEnvironment()); }

std::filesystem::path applicationFolder(const GetEnv& env) {
  if (const char* dir = env("TESSILON_APP_DIR"); dir && *dir) return dir;
  std::error_code ec;
  // On Linux this link names the running executable. The error_code overloads report failure
  // without throwing, so the working directory and then "." can serve as fallbacks.
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) return exe.parent_path();
  auto cwd = std::filesystem::current_path(ec);
  return ec ? std::filesystem::path(".") : cwd;
}

std::filesystem::path userDataFolder() { return userDataFolder(processEnvironment()); }

std::filesystem::path userDataFolder(const GetEnv& env) {
  return xdgFolder(env, "XDG_DATA_HOME", ".local/share");
}

std::filesystem::path userConfigFolder() { return userConfigFolder(processEnvironment()); }

std::filesystem::path userConfigFolder(const GetEnv& env) {
  return xdgFolder(env, "XDG_CONFIG_HOME", ".config");
}

bool isSafeRelativePath(const std::string& relativePath) {
  // A std::string can hold a NUL, but system calls would end the path there and open another file
  // than the one checked.
  if (relativePath.empty() || relativePath.find('\0') != std::string::npos) return false;
  const std::filesystem::path path(relativePath);
  // Joining a folder with an absolute path discards the folder, so a root must be refused here.
  if (path.has_root_path()) return false;
  // Whole components are compared: "a..b" passes, while "a/../b" is refused even though it would
  // stay inside.
  for (const auto& part : path)
    if (part == "..") return false;
  return true;
}

std::optional<std::string> readApplicationFile(const std::string& relativePath) {
  return readApplicationFile(applicationFolder(), relativePath);
}

std::optional<std::string> readApplicationFile(const std::filesystem::path& folder,
                                               const std::string& relativePath) {
  if (!isSafeRelativePath(relativePath)) return std::nullopt;
  const auto path = folder / relativePath;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  // Inserting nothing sets failbit on out, which is not tested, so an empty file gives an empty
  // string and not nullopt.
  out << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(out).str();
}

}  // namespace tessilon::platform::runtime
