#pragma once

#include <string>

namespace tessilon::platform::assets {

/// Why an asset could not be loaded: which one, from where, and what went wrong.
struct AssetError {
  std::string name;    ///< the name it was queued under
  std::string url;     ///< where it was read from
  std::string reason;  ///< "cannot read the file", the parser's message, ...

  /// One line for the player and the log: `asset "tessilon" (assets/images/tessilon.png): cannot read the
  /// file`.
  [[nodiscard]] std::string message() const { return "asset \"" + name + "\" (" + url + "): " + reason; }
};

}  // namespace tessilon::platform::assets
