#pragma once

#include <string>
#include <vector>

#include "platform/mvc/Body.h"

namespace tessilon {

/// The text of `key` in the chosen locale with "{i}" replaced by parameters[i];
/// "" when the key is missing.
[[nodiscard]] std::string getString(const std::string& key,
                                    const std::vector<platform::mvc::Body>& parameters = {});

}  // namespace tessilon
