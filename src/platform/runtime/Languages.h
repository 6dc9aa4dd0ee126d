#pragma once

#include <string>
#include <vector>

#include "platform/runtime/GetEnv.h"

namespace tessilon::platform::runtime {

/// The user's languages in preference order, e.g. {"de_DE", "de", "en_US"}:
/// every entry of LANGUAGE (colon-separated), then LC_ALL, LC_MESSAGES and LANG.
/// Encoding and modifier are stripped ("de_DE.UTF-8@euro" -> "de_DE"); "C",
/// "POSIX" and empty entries are skipped; duplicates are dropped.
std::vector<std::string> deviceLanguages();
std::vector<std::string> deviceLanguages(const GetEnv& env);

}  // namespace tessilon::platform::runtime
