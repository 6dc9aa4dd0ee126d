#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/runtime/GetEnv.h"

namespace tessilon::platform::runtime {

/// The folder of the packaged application (assets): $TESSILON_APP_DIR if set,
/// else the folder of the executable.
std::filesystem::path applicationFolder();
std::filesystem::path applicationFolder(const GetEnv& env);

/// $XDG_DATA_HOME/tessilon, or ~/.local/share/tessilon (a relative XDG value is
/// ignored, as the XDG rules say).
std::filesystem::path userDataFolder();
std::filesystem::path userDataFolder(const GetEnv& env);

/// $XDG_CONFIG_HOME/tessilon, or ~/.config/tessilon.
std::filesystem::path userConfigFolder();
std::filesystem::path userConfigFolder(const GetEnv& env);

/// True for a non-empty relative path with no ".." component and no root.
[[nodiscard]] bool isSafeRelativePath(const std::string& relativePath);

/// The bytes of a file of the application folder; nullopt when the path is not a
/// safe relative path (see above) or the file cannot be read.
std::optional<std::string> readApplicationFile(const std::string& relativePath);
std::optional<std::string> readApplicationFile(const std::filesystem::path& folder,
                                               const std::string& relativePath);

}  // namespace tessilon::platform::runtime
