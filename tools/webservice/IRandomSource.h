#pragma once

#include <cstdint>
#include <span>

namespace tessilon::tools::webservice {

/// Where salts and account ids come from; tests hand in a scripted one.
/// Called from several threads at once.
class IRandomSource {
 public:
  virtual ~IRandomSource() = default;
  virtual void fill(std::span<std::uint8_t> bytes) = 0;
};

}  // namespace tessilon::tools::webservice
