/*
 * Sets TESSILON_APP_DIR from the running executable's path, so /b/x/y/test gives /b/app, unless
 * the variable is already non-empty or the link cannot be read.
 */
#include "tessilon/support/BuildApplicationFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace tessilon::test {

void useBuildApplicationFolder() {
  if (const char* set = std::getenv("TESSILON_APP_DIR"); set && *set) return;
  std::error_code error;
  const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return;
  const auto folder = executable.parent_path().parent_path().parent_path() / "app";
  setenv("TESSILON_APP_DIR", folder.c_str(), 1);
}

}  // namespace tessilon::test
